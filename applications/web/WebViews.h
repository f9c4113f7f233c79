// The main group's row on web views: the dark style sheet injected into web
// content.
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::web {

void installWKWebView(hooks::Group& group);

}  // namespace umbraneapps::web
