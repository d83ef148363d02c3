// The two forms of a topic's name: the topic text shown in the list (blanks)
// and the anchor name in the help file (underscores).
#pragma once

#include <QString>

namespace Vaskhelp::Util {

// Every blank becomes an underscore / every underscore a blank.
QString spacesToUnderscores(const QString& text);
QString underscoresToSpaces(const QString& text);

// The anchor name of a topic text: the text without leading and trailing
// characters of code 32 or less, its blanks turned into underscores.
QString topicAnchor(const QString& topicText);

}  // namespace Vaskhelp::Util
