// The viewer's error box.
#pragma once

class QString;

namespace Vaskhelp {

// A modal error box, titled "vaskhelp", with the text and one OK button.
void showErrorBox(const QString& text);

}  // namespace Vaskhelp
