/*
 * Entry points that register the host's QuartzCore and UIKit classes into a runtime, by calling
 * each area's installer in a fixed order.
 */
#include "sim/uikit/UIKit.h"

#include "sim/uikit/ActivityIndicator.h"
#include "sim/uikit/Alert.h"
#include "sim/uikit/Bars.h"
#include "sim/uikit/Collection.h"
#include "sim/uikit/Color.h"
#include "sim/uikit/Control.h"
#include "sim/uikit/Drawing.h"
#include "sim/uikit/Effects.h"
#include "sim/uikit/Filter.h"
#include "sim/uikit/Image.h"
#include "sim/uikit/Keyboard.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/SegmentedControl.h"
#include "sim/uikit/Layer.h"
#include "sim/uikit/StatusBar.h"
#include "sim/uikit/Table.h"
#include "sim/uikit/Text.h"
#include "sim/uikit/View.h"
#include "sim/uikit/ViewController.h"
#include "sim/uikit/Window.h"

namespace sim {

// Layers are installed before layer filters.
void installQuartzCore(Runtime& rt) {
    installLayers(rt);
    installFilters(rt);
}

// Superclasses before their subclasses.
void installUIKit(Runtime& rt) {
    // UITextField subclasses UIControl, so installTextViews comes after installControls; colours
    // come first and views before everything built on UIView.
    installColors(rt);
    installViews(rt);
    installDrawing(rt);
    installWindows(rt);
    installStatusBar(rt);
    installImages(rt);
    installLabels(rt);
    installControls(rt);
    installSegmentedControls(rt);
    installActivityIndicators(rt);
    installEffects(rt);
    installTables(rt);
    installCollections(rt);
    installTextViews(rt);
    installViewControllers(rt);
    installBars(rt);
    installAlerts(rt);
    installKeyboardViews(rt);
}

}  // namespace sim
