#include "linkcheck/html_scan.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/ascii.h"
#include "common/char_refs.h"
#include "linkcheck/html_values.h"
#include "linkcheck/reference_format.h"

namespace {

constexpr int end_of_page = -1;

// The tags and attributes that make records; any other is `other`.
enum class Tag : std::uint8_t {
  other,
  a,
  area,
  link,
  base,
  frame,
  iframe,
  form,
  blockquote,
  q,
  del,
  ins,
  script,
  embed,
  audio,
  video,
  source,
  track,
  object,
  img,
  input,
  body,
  table_part,  // table, thead, tbody, tfoot, tr, td, th
  style,
  meta,
};

enum class Attr : std::uint8_t {
  other,
  id,
  name,
  href,
  src,
  srcset,
  poster,
  data,
  action,
  cite,
  background,
  style,
  http_equiv,
  content,
};

// Names longer than this are none of the above; only this much of a name
// is kept.
constexpr std::size_t longest_name = 10;

struct NamedTag {
  std::string_view name;
  Tag tag;
};
constexpr NamedTag tag_names[] = {
    {"a", Tag::a},
    {"area", Tag::area},
    {"link", Tag::link},
    {"base", Tag::base},
    {"frame", Tag::frame},
    {"iframe", Tag::iframe},
    {"form", Tag::form},
    {"blockquote", Tag::blockquote},
    {"q", Tag::q},
    {"del", Tag::del},
    {"ins", Tag::ins},
    {"script", Tag::script},
    {"embed", Tag::embed},
    {"audio", Tag::audio},
    {"video", Tag::video},
    {"source", Tag::source},
    {"track", Tag::track},
    {"object", Tag::object},
    {"img", Tag::img},
    {"input", Tag::input},
    {"body", Tag::body},
    {"style", Tag::style},
    {"meta", Tag::meta},
    {"table", Tag::table_part},
    {"thead", Tag::table_part},
    {"tbody", Tag::table_part},
    {"tfoot", Tag::table_part},
    {"tr", Tag::table_part},
    {"td", Tag::table_part},
    {"th", Tag::table_part},
};

struct NamedAttr {
  std::string_view name;
  Attr attr;
};
constexpr NamedAttr attr_names[] = {
    {"id", Attr::id},           {"name", Attr::name},
    {"href", Attr::href},       {"src", Attr::src},
    {"srcset", Attr::srcset},   {"poster", Attr::poster},
    {"data", Attr::data},       {"action", Attr::action},
    {"cite", Attr::cite},       {"background", Attr::background},
    {"style", Attr::style},     {"http-equiv", Attr::http_equiv},
    {"content", Attr::content},
};

Tag tag_of(std::string_view name) {
  for (const NamedTag& t : tag_names)
    if (t.name == name) return t.tag;
  return Tag::other;
}

Attr attr_of(std::string_view name) {
  for (const NamedAttr& a : attr_names)
    if (a.name == name) return a.attr;
  return Attr::other;
}

// What an attribute of a tag holds.
enum class Holds { nothing, reference, picture, pictures, mark, base, style, refresh_kind, refresh_content };

Holds what_attribute_holds(Tag tag, Attr attr) {
  switch (attr) {
    case Attr::id: return Holds::mark;
    case Attr::style: return Holds::style;
    case Attr::name: return tag == Tag::a ? Holds::mark : Holds::nothing;
    case Attr::href:
      if (tag == Tag::base) return Holds::base;
      return tag == Tag::a || tag == Tag::area || tag == Tag::link ? Holds::reference : Holds::nothing;
    case Attr::src:
      switch (tag) {
        case Tag::img:
        case Tag::input: return Holds::picture;
        case Tag::frame:
        case Tag::iframe:
        case Tag::script:
        case Tag::embed:
        case Tag::audio:
        case Tag::video:
        case Tag::source:
        case Tag::track: return Holds::reference;
        default: return Holds::nothing;
      }
    case Attr::srcset: return tag == Tag::img || tag == Tag::source ? Holds::pictures : Holds::nothing;
    case Attr::poster: return tag == Tag::video ? Holds::picture : Holds::nothing;
    case Attr::data: return tag == Tag::object ? Holds::reference : Holds::nothing;
    case Attr::action: return tag == Tag::form ? Holds::reference : Holds::nothing;
    case Attr::cite:
      return tag == Tag::blockquote || tag == Tag::q || tag == Tag::del || tag == Tag::ins ? Holds::reference
                                                                                           : Holds::nothing;
    case Attr::background:
      // Browsers draw the picture behind a table and its parts too.
      return tag == Tag::body || tag == Tag::table_part ? Holds::picture : Holds::nothing;
    case Attr::http_equiv: return tag == Tag::meta ? Holds::refresh_kind : Holds::nothing;
    case Attr::content: return tag == Tag::meta ? Holds::refresh_content : Holds::nothing;
    case Attr::other: return Holds::nothing;
  }
  return Holds::nothing;
}

// A value longer than this is kept only this long (a style attribute's
// url() past it is not seen); the records cut theirs to max_token_text.
constexpr std::size_t longest_value = 65536;

// CSS of a <style> block is searched in pieces of about this size; a url()
// still open after max_token_text characters is given up.
constexpr std::size_t css_piece = 4096;

// A set of bytes, for reading up to the first of them.
struct ByteSet {
  bool in[256] = {};
  constexpr explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) in[static_cast<unsigned char>(c)] = true;
  }
};

constexpr ByteSet double_quote_stop("\"");
constexpr ByteSet single_quote_stop("'");
constexpr ByteSet unquoted_stop(" \t\n\f\r>");
constexpr ByteSet tag_name_stop(" \t\n\f\r/>");
constexpr ByteSet attribute_name_stop(" \t\n\f\r/>=");
constexpr ByteSet tag_close_stop(">");
constexpr ByteSet tag_open_stop("<");

unsigned line_feeds_in(const char* begin, const char* end) {
  unsigned lines = 0;
  for (const char* p = begin; p < end; ++p) lines += *p == '\n';
  return lines;
}

class PageScan {
 public:
  PageScan(ScanState& state, std::string& out) : s_(state), out_(out) {}

  void run(const std::string& path) {
    out_ += record_rule;
    out_ += name_label;
    out_ += path;
    out_ += '\n';
    name_end_ = out_.size();
    for (;;) {
      if (!skip_to_tag_open()) return;
      const int c = next();
      if (c == end_of_page) return;
      if (c == '!') {
        markup_declaration();
      } else if (c == '?') {
        skip_past('>');
      } else if (c == '/') {
        end_tag();
      } else if (is_letter(c)) {
        start_tag(c);
      } else {
        // "<" and something else is text; that something is read again.
        unread(c);
      }
    }
  }

 private:
  static bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

  int next() {
    if (s_.block_pos == s_.block_end && !read_next_block(s_)) return end_of_page;
    const unsigned char c = static_cast<unsigned char>(s_.block[s_.block_pos++]);
    if (c == '\n') ++s_.line;
    return c;
  }

  // Puts back the byte that next() has just given (never the end).
  void unread(int c) {
    --s_.block_pos;
    if (c == '\n') --s_.line;
  }

  // Reads the bytes before the first one of `stop`, which is left unread,
  // counting their line feeds; appends them to `into`, when given, as long
  // as it holds fewer than `limit`. Gives that byte, or the end of the page.
  int read_run(const ByteSet& stop, std::string* into = nullptr, std::size_t limit = 0) {
    for (;;) {
      if (s_.block_pos == s_.block_end && !read_next_block(s_)) return end_of_page;
      const char* block = s_.block.data();
      std::size_t p = s_.block_pos;
      while (p < s_.block_end && !stop.in[static_cast<unsigned char>(block[p])]) ++p;
      s_.line += line_feeds_in(block + s_.block_pos, block + p);
      if (into && into->size() < limit)
        into->append(block + s_.block_pos, std::min(p - s_.block_pos, limit - into->size()));
      s_.block_pos = p;
      if (p < s_.block_end) return static_cast<unsigned char>(block[p]);
    }
  }

  // Passes over text up to and with the next '<'; false at the end of the
  // page.
  bool skip_to_tag_open() { return read_run(tag_open_stop) != end_of_page && next() != end_of_page; }

  void skip_past(char stop) {
    const ByteSet& set = stop == '>' ? tag_close_stop : tag_open_stop;
    if (read_run(set) != end_of_page) next();
  }

  // After "<!": a comment, or a declaration (<!DOCTYPE ...>) that runs to
  // the next '>'.
  void markup_declaration() {
    int c = next();
    if (c != '-') {
      if (c != end_of_page && c != '>') skip_past('>');
      return;
    }
    c = next();
    if (c != '-') {
      if (c != end_of_page && c != '>') skip_past('>');
      return;
    }
    // A comment: "<!-->" and "<!--->" end at once, others at "-->" or
    // "--!>".
    c = next();
    if (c == '>') return;
    int dashes = 0;
    if (c == '-') {
      c = next();
      if (c == '>') return;
      dashes = 1;
    }
    for (; c != end_of_page; c = next()) {
      if (c == '-') {
        ++dashes;
        continue;
      }
      if (dashes >= 2 && c == '>') return;
      if (dashes >= 2 && c == '!') {
        c = next();
        if (c == '>') return;
        if (c == end_of_page) return;
        dashes = c == '-' ? 1 : 0;
        continue;
      }
      dashes = 0;
    }
  }

  void end_tag() {
    const int c = next();
    if (c == end_of_page || c == '>') return;  // "</" at the end is text; "</>" is nothing
    skip_past('>');
  }

  // Reads a name (of a tag or an attribute) from its first byte up to white
  // space, '/', '>' (and '=' for an attribute after its first byte), ASCII
  // lower-cased and cut to longest_name + 1; gives the byte that ended it.
  int read_name(int first, std::string& name, bool attribute) {
    name.assign(1, char(first));
    read_run(attribute ? attribute_name_stop : tag_name_stop, &name, longest_name + 1);
    for (char& ch : name) ch = ascii_lower(ch);
    return next();
  }

  // Reads an attribute's value from its first byte; gives the byte after a
  // quoted value, or the one that ended an unquoted value.
  int read_value(int first) {
    value_.clear();
    if (first == '"' || first == '\'') {
      if (read_run(first == '"' ? double_quote_stop : single_quote_stop, &value_, longest_value) ==
          end_of_page)
        return end_of_page;
      next();
      return next();
    }
    value_ += char(first);
    read_run(unquoted_stop, &value_, longest_value);
    return next();
  }

  void start_tag(int first) {
    int c = read_name(first, tag_name_, false);
    const Tag tag = tag_name_.size() <= longest_name ? tag_of(tag_name_) : Tag::other;
    const std::size_t records_before = out_.size();
    std::uint32_t seen = 0;
    base_in_tag_ = false;
    refresh_ = false;
    refresh_content_.reset();
    for (;;) {
      while (is_space(c) || c == '/') c = next();
      if (c == end_of_page) {
        // A tag cut off by the end of the page is no tag.
        out_.resize(records_before);
        return;
      }
      if (c == '>') break;
      c = read_name(c, attr_name_, true);
      while (is_space(c)) c = next();
      if (c != '=') continue;  // an attribute without a value: nothing to record
      c = next();
      while (is_space(c)) c = next();
      if (c == end_of_page) continue;
      const unsigned value_line = s_.line;
      if (c == '>') {
        value_.clear();
      } else {
        c = read_value(c);
        if (c == end_of_page) continue;
      }
      const Attr attr = attr_name_.size() <= longest_name ? attr_of(attr_name_) : Attr::other;
      if (attr == Attr::other) continue;
      // Of two attributes of one name the first counts.
      const std::uint32_t bit = std::uint32_t(1) << unsigned(attr);
      if (seen & bit) continue;
      seen |= bit;
      take_attribute(tag, attr, value_line);
    }
    if (base_in_tag_) write_base();
    // Either attribute of a refresh may come first.
    std::string_view refresh;
    if (refresh_ && refresh_content_ && refresh_url(*refresh_content_, refresh))
      append_record(ref_label, url_of_value(refresh), refresh_line_);
    if (tag == Tag::script || tag == Tag::style)
      raw_text(tag == Tag::style ? "style" : "script", tag == Tag::style);
  }

  void take_attribute(Tag tag, Attr attr, unsigned line) {
    const Holds holds = what_attribute_holds(tag, attr);
    if (holds == Holds::nothing) return;
    const std::string decoded =
        value_.find('&') == std::string::npos ? value_ : decode_char_refs(value_, CharRefContext::attribute);
    switch (holds) {
      case Holds::mark: {
        std::string mark;
        for (char ch : decoded)
          if (static_cast<unsigned char>(ch) >= 32) mark += ch;
        if (!mark.empty()) append_record(mark_label, mark, line);
        break;
      }
      case Holds::reference: append_record(ref_label, url_of_value(decoded), line); break;
      case Holds::picture: append_record(image_label, url_of_value(decoded), line); break;
      case Holds::pictures:
        for_each_srcset_url(
            decoded, [&](std::string_view url) { append_record(image_label, url_of_value(url), line); });
        break;
      case Holds::style:
        for_each_css_url(decoded, true, [&](std::string_view url, std::size_t at) {
          append_record(image_label, url_of_value(url), line + lines_in(decoded.substr(0, at)));
        });
        break;
      case Holds::base:
        if (!base_written_ && !base_in_tag_) {
          base_in_tag_ = true;
          base_value_ = url_of_value(decoded);
          base_line_ = line;
        }
        break;
      case Holds::refresh_kind: refresh_ = ascii_equal_nocase(decoded, "refresh"); break;
      case Holds::refresh_content:
        refresh_content_ = decoded;
        refresh_line_ = line;
        break;
      case Holds::nothing: break;
    }
  }

  static unsigned lines_in(std::string_view text) {
    unsigned lines = 0;
    for (char ch : text) lines += ch == '\n';
    return lines;
  }

  // The page's base goes right after its file record, before every
  // reference that it changes.
  void write_base() {
    std::string line;
    append_line(line, base_label, base_value_, base_line_);
    out_.insert(name_end_, line);
    base_written_ = true;
  }

  void append_record(const char* label, std::string_view value, unsigned line) {
    append_line(out_, label, value, line);
  }

  static void append_line(std::string& out, const char* label, std::string_view value, unsigned line) {
    out.append(label, label_width);
    out.append(value.substr(0, max_token_text));
    out += line_suffix;
    char number[16];
    out.append(number, std::to_chars(number, number + sizeof number, line).ptr);
    out += ">\n";
  }

  // The text of a <script> or <style> element, up to its end tag: "</", the
  // name in any case, then white space, '/' or '>'. The url()s of a style
  // block are references.
  void raw_text(std::string_view name, bool css) {
    css_.clear();
    unsigned css_line = s_.line;
    // Searches the CSS read so far, keeping what a url() still open needs.
    auto search_css = [&](bool complete) {
      const std::size_t done = for_each_css_url(css_, complete, [&](std::string_view url, std::size_t at) {
        append_record(image_label, url_of_value(url),
                      css_line + lines_in(std::string_view(css_).substr(0, at)));
      });
      css_line += lines_in(std::string_view(css_).substr(0, done));
      css_.erase(0, done);
      if (css_.size() > max_token_text) {
        css_line += lines_in(css_);
        css_.clear();
      }
    };
    std::size_t matched = 0;  // bytes of "</name" met so far
    for (;;) {
      // Up to a '<' nothing can end the element; CSS is searched a piece
      // at a time.
      if (matched == 0 && !css && read_run(tag_open_stop) == end_of_page) break;
      if (matched == 0 && css && !read_css_to_tag_open(search_css)) break;
      const int c = next();
      if (c == end_of_page) break;
      if (matched == name.size() + 2) {
        if (is_space(c) || c == '/' || c == '>') {
          if (css) css_.resize(css_.size() - matched);
          if (c != '>') skip_past('>');
          break;
        }
        matched = 0;
      }
      if (css) css_ += char(c);
      if (matched == 0) {
        matched = c == '<' ? 1 : 0;
      } else if (matched == 1) {
        matched = c == '/' ? 2 : c == '<' ? 1 : 0;
      } else if (ascii_lower(static_cast<unsigned char>(c)) ==
                 static_cast<unsigned char>(name[matched - 2])) {
        ++matched;
      } else {
        matched = c == '<' ? 1 : 0;
      }
    }
    if (css) search_css(true);
  }

  // Reads CSS up to the next '<' (left unread) into css_, searching it
  // whenever it has grown by a piece; false at the end of the page.
  template <typename Search>
  bool read_css_to_tag_open(Search& search_css) {
    for (;;) {
      if (s_.block_pos == s_.block_end && !read_next_block(s_)) return false;
      const char* block = s_.block.data();
      const std::size_t room = std::min(s_.block_end - s_.block_pos, css_piece);
      const void* open = std::memchr(block + s_.block_pos, '<', room);
      const std::size_t stop =
          open ? std::size_t(static_cast<const char*>(open) - block) : s_.block_pos + room;
      s_.line += line_feeds_in(block + s_.block_pos, block + stop);
      css_.append(block + s_.block_pos, stop - s_.block_pos);
      s_.block_pos = stop;
      // No part of the end tag is in css_ yet, so it may be searched.
      if (css_.size() >= css_piece) search_css(false);
      if (open) return true;
    }
  }

  ScanState& s_;
  std::string& out_;
  std::size_t name_end_ = 0;
  std::string tag_name_;
  std::string attr_name_;
  std::string value_;
  std::string css_;
  bool base_written_ = false;
  bool base_in_tag_ = false;
  // The tag's http-equiv says "refresh"; its content, when it has one.
  bool refresh_ = false;
  std::optional<std::string> refresh_content_;
  unsigned refresh_line_ = 0;
  std::string base_value_;
  unsigned base_line_ = 0;
};

}  // namespace

void scan_site_records(ScanState& state, const std::string& path, std::string& out) {
  PageScan(state, out).run(path);
}
