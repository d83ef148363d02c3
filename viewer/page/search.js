// Page-side search of the viewer, run in the viewer's own script world (the
// page's scripts cannot see it). It keeps a map of the document's text
// between calls, so each call does the work of one hit only:
//   __vask.begin(text)  builds the map: the text of every text node of the
//                       body, case-folded, white-space runs collapsed as the
//                       page shows them; returns 1, or -1 without a body.
//   __vask.step(mark)   wraps the hit found by the previous step in the mark
//                       span when mark is true and scrolls it to the top, then
//                       finds the next hit; returns 1 for a hit, 0 for none.
//   __vask.marks()      the number of mark spans in the page.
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
  function isCollapsible(code) {
    return code === 32 || code === 9 || code === 10 || code === 13 || code === 12;
  }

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
    // pos[i]: the raw text offset of folded character i.
    const pos = new Int32Array(total);
    const chunks = [];
    let len = 0, lastSpace = true;
    for (let k = 0; k < nodes.length; k++) {
      const n = nodes[k];
      const data = fold(n.data);
      const pre = n.parentElement && n.parentElement.closest('pre, xmp, listing, plaintext');
      let chunk = '';
      let runStart = 0;
      for (let i = 0; i < data.length; i++) {
        const code = data.charCodeAt(i);
        if (!pre && isCollapsible(code)) {
          if (lastSpace) continue;
          lastSpace = true;
          // A whole run of white space becomes one blank.
        } else {
          lastSpace = false;
        }
        if (i > runStart) chunk += data.substring(runStart, i);
        chunk += isCollapsible(code) || code === 160 ? ' ' : data[i];
        runStart = i + 1;
        pos[len++] = starts[k] + i;
      }
      // Characters left in [runStart, data.length) were all skipped blanks.
      chunks.push(chunk);
    }
    return {nodes, starts, ends, text: chunks.join(''), pos, cursor: 0, at: 0, hit: null, needle: ''};
  }

  // The index of the map entry that holds raw offset r, moving forward only.
  function entryAt(r) {
    while (st.cursor < st.nodes.length - 1 && st.ends[st.cursor] <= r) st.cursor++;
    return st.cursor;
  }

  function wrap(fs, fe) {
    const rs = st.pos[fs], re = st.pos[fe - 1] + 1;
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
    span.scrollIntoView(true);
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
    marks() {
      return document.querySelectorAll('span[style="' + MARK_STYLE + '"]').length;
    },
  };
})();
