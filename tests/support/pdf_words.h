#pragma once

#include "runtime/ui/report.h"

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <memory>

namespace pelmo::test {

/// A word of a PDF page as poppler's text extraction finds it, with its box in points.
struct PdfWord {
    int page = 0;  // 1-based
    QRectF box;
    QString text;
};

/// The words of every page of a PDF (`pdftotext -bbox`); empty when the tool fails.
inline QList<PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words << PdfWord{page, QRectF(topLeft, bottomRight),
                         QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText()};
    }
    return words;
}

/// What is wrong with the words of a printed report, one line each: two words whose boxes overlap (by
/// more than `slack` points each way), and words that no single text of the document holds, which is how
/// two texts written into each other come out ("日期总单数" of "日期" and "总单数").
inline QStringList crowdedWords(const QString& pdf, const ReportDocument& doc, qreal slack = 0.3) {
    QStringList faults;
    const QList<PdfWord> words = pdfWords(pdf);
    if (words.isEmpty()) return {QStringLiteral("no words in %1").arg(pdf)};
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (a.page != b.page) continue;
            const QRectF both = a.box.intersected(b.box);
            if (both.width() > slack && both.height() > slack)
                faults << QStringLiteral("page %1: \"%2\" overlaps \"%3\"").arg(a.page).arg(a.text, b.text);
        }
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto* band : {&doc.page(p).top, &doc.page(p).body, &doc.page(p).bottom})
            for (const ReportLine& line : *band)
                for (const ReportCell& cell : line.cells) texts << cell.text;
    for (const PdfWord& w : words) {
        bool held = false;
        for (const QString& t : texts)
            if (t.contains(w.text)) {
                held = true;
                break;
            }
        if (!held) faults << QStringLiteral("page %1: \"%2\" runs texts together").arg(w.page).arg(w.text);
    }
    return faults;
}

}  // namespace pelmo::test
