#pragma once

#include "core/report/Document.h"

namespace kv::report {

// A page's texts read as lines of text, for the word-processor and plain-text forms of a
// report: texts whose middles share a line height make one line, left to right.
struct FlowFragment {
    QString text;
    int style = 0;
    Qt::Alignment align = Qt::AlignLeft; // how the text hangs on its stop
    double stop = 0; // mm from the left margin: left edge, middle or right edge
};

struct FlowLine {
    double top = 0; // mm from the paper's top
    double height = 0;
    QList<FlowFragment> fragments;
};

QList<FlowLine> flowOf(const Document& doc, int page);
// Each line of the page with its texts joined by a space.
QStringList pageLines(const Document& doc, int page);

} // namespace kv::report

namespace kv::report {

// A flow line as a word-processor paragraph: tab stops where its texts stand, the space
// above it and its exact height, all in twips (1/1440 inch).
struct FlowRun {
    QString text;
    int style = 0;
    bool tabBefore = false;
};

struct FlowTab {
    Qt::Alignment align = Qt::AlignLeft;
    int position = 0;
};

struct FlowParagraph {
    bool pageBreakBefore = false;
    int spaceBefore = 0;
    int height = 0;
    QList<FlowTab> tabs;
    QList<FlowRun> runs;
};

int toTwips(double mm);
// The paragraphs of one page; a page without text still gives one empty paragraph, so
// that every page keeps its page break.
QList<FlowParagraph> paragraphsOf(const Document& doc, int page);

} // namespace kv::report
