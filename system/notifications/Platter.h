// The platter look shared by notification short looks and widget platters:
// the "Pride" gradient, the profile's outline, rounded corners, the overlay
// materials and the header styling with its listener.
#pragma once

#include "common/Runtime.h"

namespace umbranexi::platter {

enum class Kind { Notification, Widget };

// One layout pass of a platter (after the host's own layout).
void layout(id platter, Kind kind);

// Header content views: dark or light vibrant styling of the title label
// and the utility button's title.
void darkHeader(id header);
void lightHeader(id header);
// Plain white header text; widgets also clear the utility title's filters.
void whiteHeaderText(id header, Kind kind);

}  // namespace umbranexi::platter
