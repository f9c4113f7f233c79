#include "applications/web/WebViews.h"

namespace umbraneapps::web {

void installWKWebView(hooks::Group&) {}

}  // namespace umbraneapps::web
