/*
 * Lays out a worksheet and paints its pages on a paged device, and makes a PDF in memory by
 * passing a PDF writer through that same painting function.
 */
#include "toolkit/worksheet_pages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <memory>

#include "display/worksheet.h"
#include "toolkit/painter_canvas.h"

bool PaintWorksheet(QPagedPaintDevice& device, const telm::WorksheetText& sheet) {
    // Lives outside the two callbacks because the first builds it and the second draws from it.
    // The measuring callback must therefore run before any page is drawn.
    std::unique_ptr<telm::Worksheet> worksheet;
    return PaintPages(
        device, telm::kWorksheetPageWidth, telm::kWorksheetPageHeight,
        [&](TCanvas& measure) {
            worksheet = std::make_unique<telm::Worksheet>(sheet, measure);
            return worksheet->pageCount();
        },
        [&](TCanvas& canvas, std::size_t page) { worksheet->drawPage(canvas, page); });
}

QByteArray WorksheetPdf(const telm::WorksheetText& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    // Declared outside the block so that the result outlives the writer.
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kWorksheetPdfResolution);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QString::fromStdString(sheet.statement.numerator));
        writer.setCreator(QStringLiteral("Telm"));
        painted = PaintWorksheet(writer, sheet);
    }
    // The writer finishes the file when it goes.
    buffer.close();
    // When painting failed, whatever the writer left in the buffer is dropped, so the caller gets
    // either a painted document or nothing.
    return painted ? bytes : QByteArray();
}
