// The references that attribute values and style text hold, taken as a
// browser takes them: a URL without the white space around it, each
// candidate of a srcset, each url(...) of CSS.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The white space of HTML and URLs: tab, line feed, form feed, carriage
// return and blank.
bool is_html_space(char c);

// A URL as a browser reads it from an attribute value: the white space at
// both ends left out, every other control character (tab, line feed and
// carriage return among them) taken out.
std::string url_of_value(std::string_view value);

// Hands over the URL of each image candidate of a srcset value, in order;
// the width and density descriptors are passed over.
void for_each_srcset_url(std::string_view srcset, const std::function<void(std::string_view url)>& take);

// The URL that the content of a <meta http-equiv="refresh"> sends the
// browser to, as HTML reads it: a time ("5", "0.5"), then ';' or ',' or
// white space, then the URL, after "url=" in any letter case, within
// quotes when it begins with one. False when the content names no URL (a
// bare time reloads the page) or is no refresh a browser follows.
bool refresh_url(std::string_view content, std::string_view& url);

// Hands over the URL of each url(...) of CSS text (quoted with either quote,
// or unquoted) and where its "url(" begins. When the text may go on
// (complete false), a url( whose end it does not hold yet is not handed
// over: the answer is where it begins, else the text's size; the caller
// keeps that part to read it again with what follows.
std::size_t for_each_css_url(std::string_view text, bool complete,
                             const std::function<void(std::string_view url, std::size_t at)>& take);
