// What must not outlive the command however it ends: process groups to kill
// and folders to remove. They are undone by their owners on the ordinary path,
// and by this registry when the process ends by exit() or by a signal it can
// handle (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT); the signal's previous
// handler, or its default action, follows.
#pragma once

#include <sys/types.h>

namespace render::cleanup {

// Registers a process group (0: none) and a folder (null or empty: none);
// returns a slot for `release`, or -1 when the registry is full or the path
// too long.
int hold(pid_t group, const char* folder);
// Changes the group of a slot (0: none).
void setGroup(int slot, pid_t group);
// Forgets a slot: its owner has undone it.
void release(int slot);

// Kills the group and removes the folder of every slot now (what a signal
// does). Only calls a signal handler may make.
void runAll();

// Removes a folder and everything in it without following links, with calls a
// signal handler may make.
void removeTree(const char* path);

}  // namespace render::cleanup
