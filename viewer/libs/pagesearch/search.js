// Page-side search of the viewer, run in the viewer's own script world (the
// page's scripts cannot see it). It keeps a map of the document's text
// between calls, so each call does the work of one hit only:
//   __vask.begin(text)  builds the map: the text of every text node of the
//                       body, case-folded, white-space runs collapsed as the
//                       page shows them; returns 1, or -1 without a body.
//   __vask.step(mark)   wraps the hit found by the previous step in the mark
//                       span when mark is true and asks for it to be scrolled
//                       to the top (the view follows ten times a second),
//                       then finds the next hit; returns 1 for a hit, 0 for
//                       none.
// After a wrap only the map entry of the text node that held the hit's end
// changes (its tail becomes a node of its own); nothing is searched twice.
(function () {
  if (window.__vask) return;
  const MARK_STYLE = 'color:white; background-color: red;';
  const SKIP = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'TEXTAREA', 'SELECT', 'OPTION', 'HEAD', 'TITLE']);
  let st = null;

  function fold(s) {
    const l = s.toLowerCase();
    if (l.length === s.length) return l;
    let out = '';
    for (const c of s) {
      const lc = c.toLowerCase();
      out += lc.length === c.length ? lc : c;
    }
    return out;
  }
  const SPACE_RUN = / {2,}/g;

  function build() {
    const body = document.body;
    if (!body) return null;
    const walker = document.createTreeWalker(body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode(n) {
        if (n.nodeType === Node.TEXT_NODE) return NodeFilter.FILTER_ACCEPT;
        return SKIP.has(n.nodeName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_SKIP;
      },
    });
    const nodes = [], starts = [], ends = [];
    let total = 0;
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (!n.data.length) continue;
      nodes.push(n);
      starts.push(total);
      total += n.data.length;
      ends.push(total);
    }
    // The folded text as the page shows it: outside preformatted text a run
    // of white space counts as one blank. It maps back to raw text offsets
    // piece by piece: folded offset f lies in the last piece j with
    // segF[j] <= f, at raw offset segR[j] + (f - segF[j]).
    const parts = [], segF = [], segR = [];
    let len = 0, lastSpace = true;
    for (let k = 0; k < nodes.length; k++) {
      const n = nodes[k];
      const base = starts[k];
      let data = fold(n.data).replace(/[\t\n\r\f]/g, ' ');
      if (n.parentElement && n.parentElement.closest('pre, xmp, listing, plaintext')) {
        segF.push(len);
        segR.push(base);
        parts.push(data);
        len += data.length;
        lastSpace = false;
        continue;
      }
      let from = 0;
      if (lastSpace) while (from < data.length && data.charCodeAt(from) === 32) from++;
      segF.push(len);
      segR.push(base + from);
      SPACE_RUN.lastIndex = from;
      for (let m = SPACE_RUN.exec(data); m; m = SPACE_RUN.exec(data)) {
        parts.push(data.substring(from, m.index + 1));
        len += m.index + 1 - from;
        from = m.index + m[0].length;
        segF.push(len);
        segR.push(base + from);
      }
      if (from < data.length) {
        parts.push(data.substring(from));
        len += data.length - from;
        lastSpace = data.charCodeAt(data.length - 1) === 32;
      } else {
        lastSpace = true;
      }
    }
    const text = parts.join('').replace(/\u00a0/g, ' ');
    return {nodes, starts, ends, text, segF, segR, cursor: 0, at: 0, hit: null, needle: ''};
  }

  // The raw text offset of folded offset f.
  function rawAt(f) {
    let lo = 0, hi = st.segF.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (st.segF[mid] <= f) lo = mid;
      else hi = mid - 1;
    }
    return st.segR[lo] + (f - st.segF[lo]);
  }

  // The view follows the marks ten times a second: each wrap asks for its
  // span to be scrolled to the top, and the next scroll, at a frame, goes to
  // the latest one. Scrolling at every hit would force a layout of the page
  // and a rendered frame per hit.
  const SCROLL_EVERY_MS = 100;
  let scrollTarget = null, lastScroll = -Infinity;
  function scrollNow() {
    const el = scrollTarget;
    scrollTarget = null;
    lastScroll = performance.now();
    if (el && el.isConnected) el.scrollIntoView(true);
  }
  function scrollSoon(el) {
    if (scrollTarget === null) {
      const wait = lastScroll + SCROLL_EVERY_MS - performance.now();
      if (wait > 0) setTimeout(() => requestAnimationFrame(scrollNow), wait);
      else requestAnimationFrame(scrollNow);
    }
    scrollTarget = el;
  }

  // The index of the map entry that holds raw offset r, moving forward only.
  function entryAt(r) {
    while (st.cursor < st.nodes.length - 1 && st.ends[st.cursor] <= r) st.cursor++;
    return st.cursor;
  }

  function wrap(fs, fe) {
    const rs = rawAt(fs), re = rawAt(fe - 1) + 1;
    const k = entryAt(rs);
    let j = k;
    while (j < st.nodes.length - 1 && st.ends[j] < re) j++;
    const startNode = st.nodes[k], endNode = st.nodes[j];
    const so = rs - st.starts[k], eo = re - st.starts[j];
    // The text after the hit becomes a node of its own and takes entry j.
    if (eo < endNode.data.length) {
      st.nodes[j] = endNode.splitText(eo);
      st.starts[j] = re;
    }
    let first = startNode;
    if (so > 0) first = first.splitText(so);
    const last = k === j ? first : endNode;
    // The hit is now a run of whole text nodes; moving it into the span
    // splits any element it crosses (a bold part stays bold inside the mark).
    const range = document.createRange();
    range.setStartBefore(first);
    range.setEndAfter(last);
    const span = document.createElement('span');
    span.setAttribute('style', MARK_STYLE);
    span.appendChild(range.extractContents());
    range.insertNode(span);
    scrollSoon(span);
  }

  window.__vask = {
    begin(text) {
      st = build();
      if (!st) return -1;
      st.needle = fold(String(text)).replace(/[\t\n\r\f\u00a0]/g, ' ');
      return 1;
    },
    step(mark) {
      if (!st) throw new Error('no search begun');
      if (mark && st.hit) {
        wrap(st.hit[0], st.hit[1]);
      }
      st.hit = null;
      if (!st.needle.length) return 0;
      const i = st.text.indexOf(st.needle, st.at);
      if (i < 0) return 0;
      st.hit = [i, i + st.needle.length];
      st.at = i + st.needle.length;
      return 1;
    },
  };
})();
