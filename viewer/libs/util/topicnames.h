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

// The text with its character references ("&Uuml;", "&#252;", "&#xFC;")
// decoded as the browser decodes them in an attribute value, such as the
// anchor name a topic text was made from.
QString decodeAnchorReferences(const QString& text);

}  // namespace Vaskhelp::Util
