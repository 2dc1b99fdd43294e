#pragma once

#include "core/report/Document.h"

#include <QStringList>

namespace kv::test {

// What a reader would trip on in a laid-out report: a text cut at the edge of its box, or
// two texts printed so close on the same line that they run together, measured on the
// letters themselves, not on their boxes: nearer than gapMm, or than twice that when both
// are underlined (their underlines would join); anything placed outside the page's margins;
// a title or caption broken inside a word; a value that does not stand level with the caption (a text ending in ':')
// just before it. Empty when the pages read well.
QStringList layoutProblems(const report::Document& doc, double gapMm = 1.0);

} // namespace kv::test
