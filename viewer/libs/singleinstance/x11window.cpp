/*
 * Finds top-level X11 windows by class and asks for one of them to be activated. Each public call
 * opens its own display connection and closes it on return, so only plain window ids and captions
 * pass between the two. Both ask netWmCheck whether a window manager has announced itself on the
 * root window, and take a plain Xlib path when none has. A window may vanish at any moment, so
 * failed requests are ignored and yield less data.
 */
#include "singleinstance/x11window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace Vaskhelp::X11Window {

namespace {

// X errors (a window that vanished between listing and asking) must not end
// the program, as Xlib's default handler would; the program's own handler is
// put back when the connection closes.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

class Connection {
 public:
  Connection() : previous_(XSetErrorHandler(ignoreErrors)), display_(XOpenDisplay(nullptr)) {}
  ~Connection() {
    if (display_) XCloseDisplay(display_);
    XSetErrorHandler(previous_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }
  explicit operator bool() const { return display_ != nullptr; }

 private:
  // Declared before display_, so the handler is in place before the display is opened.
  XErrorHandler previous_;
  Display* display_;
};

// A window property as raw items; empty when missing.
std::vector<unsigned char> property(Display* d, Window w, Atom prop, Atom type, int& format,
                                    unsigned long& count) {
  Atom actual = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  count = 0;
  format = 0;
  std::vector<unsigned char> out;
  if (XGetWindowProperty(d, w, prop, 0, 1 << 20, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data) {
    // Xlib hands out format 32 items as C longs, whatever their size: where long has 8 bytes,
    // three window ids fill 24 bytes, not 12.
    std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    out.assign(data, data + count * unit);
  }
  if (data) XFree(data);
  return out;
}

Window netWmCheck(Display* d) {
  int format = 0;
  unsigned long count = 0;
  auto raw = property(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW,
                      format, count);
  if (count < 1 || format != 32) return 0;
  Window w = 0;
  std::memcpy(&w, raw.data(), sizeof(long));
  return w;
}

std::vector<Window> topLevels(Display* d) {
  std::vector<Window> result;
  int format = 0;
  unsigned long count = 0;
  auto raw =
      property(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW, format, count);
  // A missing list leaves format at 0 and falls through to the root's children; a present but
  // empty one gives an empty result.
  if (netWmCheck(d) != 0 && format == 32) {
    for (unsigned long i = 0; i < count; ++i) {
      long v = 0;
      std::memcpy(&v, raw.data() + i * sizeof(long), sizeof(long));
      result.push_back(static_cast<Window>(v));
    }
    return result;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n) && children) {
    result.assign(children, children + n);
    XFree(children);
  }
  return result;
}

std::string caption(Display* d, Window w) {
  int format = 0;
  unsigned long count = 0;
  auto raw = property(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                      format, count);
  // An empty _NET_WM_NAME counts as missing, so WM_NAME is tried next.
  if (format == 8 && count > 0) return std::string(raw.begin(), raw.end());
  raw = property(d, w, XA_WM_NAME, AnyPropertyType, format, count);
  if (format == 8) return std::string(raw.begin(), raw.end());
  return {};
}

}  // namespace

std::vector<TopLevel> findByClass(const std::string& wmClass) {
  std::vector<TopLevel> found;
  Connection d;
  if (!d) return found;
  for (Window w : topLevels(d.get())) {
    XClassHint hint{};
    // Fails for a window without WM_CLASS or one already gone; it is passed over.
    if (!XGetClassHint(d.get(), w, &hint)) continue;
    // Compared before the strings are freed, as both belong to the caller.
    bool match = hint.res_class && wmClass == hint.res_class;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (match) found.push_back(TopLevel{static_cast<unsigned long>(w), caption(d.get(), w)});
  }
  return found;
}

bool activate(unsigned long id) {
  Connection d;
  if (!d) return false;
  Display* dp = d.get();
  Window w = static_cast<Window>(id);
  if (netWmCheck(dp) != 0) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dp, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2;  // source: a pager, which window managers obey
    ev.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, which is how the window manager gets to see
    // it.
    XSendEvent(dp, DefaultRootWindow(dp), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  } else {
    XMapRaised(dp, w);
    XSetInputFocus(dp, w, RevertToParent, CurrentTime);
  }
  // Waits until the server has handled the requests, so errors arrive while they are still
  // ignored. True therefore means asked, not that the window came to the front.
  XSync(dp, False);
  return true;
}

}  // namespace Vaskhelp::X11Window
