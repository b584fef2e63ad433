#pragma once

class QWidget;

namespace vantrel::handheld {

// Makes every radio button of `dialog` react to a tap anywhere in its own
// rectangle, as a pen needs, not only on its small circle and its text: the
// tap chooses it as a tap on its text does.
void MakeRadioButtonsTappableWhole(QWidget& dialog);

}  // namespace vantrel::handheld
