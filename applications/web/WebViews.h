// The main group's rows on web content: the dark style sheet injected into
// every WKWebView, and the browser's bars without their light backgrounds.
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::web {

void installWKWebView(hooks::Group& group);
void installSFNavigationBarBackdrop(hooks::Group& group);
void installBrowserToolbar(hooks::Group& group);
void installBackgroundToolbar(hooks::Group& group);

}  // namespace umbraneapps::web
