/*
 * Builds the whole workbook in memory as spreadsheet XML and returns its bytes. For each sheet,
 * sheetOf() first gathers a plain list of rows, and writeSheet() and writeRow() then turn that
 * list into elements, so the choice of figures stays apart from the XML. Headings and figures both
 * pass through rowOf(), which keeps their columns aligned.
 */
#include "records/statistics/statisticsworkbook.h"

#include "core/globals.h"
#include "core/texts.h"
#include "records/statistics/counts.h"
#include "records/statistics/titles.h"

#include <QTime>
#include <QVariant>
#include <QXmlStreamWriter>

#include <functional>

namespace {

constexpr char spreadsheetNamespace[] = "urn:schemas-microsoft-com:office:spreadsheet";
constexpr int headingColumnWidth = 90; // Points

using Row = QVariantList;

// Below a heading, two cells for all detections together and two for each.
Row rowOf(const QString& heading, const std::function<Row(int detection)>& cellsOf)
{
    Row row{heading};
    for (const int detection : sumThenEach(gDNum))
        row += cellsOf(detection);
    return row;
}

QList<Row> sheetOf(const QString& day, const CountAllCamera& counts, int camera)
{
    QList<Row> rows;
    // The title fills the first of its two cells and an empty string the second, so OK and NG
    // stand side by side beneath it.
    rows << rowOf(day, [](int detection) { return Row{detectionTitle(detection), ""}; });
    rows << rowOf(text(Text::Time), [](int) { return Row{"OK", "NG"}; });

    // The rows follow the shifts, the morning's hours before the night's, and so need not run from
    // 00:00 upwards.
    for (const int hour : hoursOf(ShiftType::Morning) + hoursOf(ShiftType::Night)) {
        rows << rowOf(QTime(hour, 0).toString("hh:mm"), [&](int detection) {
            const CountDetect& hourly = counts.at(camera, detection);
            return Row{hourly.ok[hour], hourly.ng[hour]};
        });
    }

    const std::pair<Text, ShiftType> spans[] = {{Text::MorningShift, ShiftType::Morning},
                                                {Text::NightShift, ShiftType::Night},
                                                {Text::TotalTitle, ShiftType::WholeDay}};
    for (const auto& span : spans) {
        rows << rowOf(text(span.first), [&](int detection) {
            const sCount totals = counts.at(camera, detection).totals(span.second);
            return Row{totals.ok, totals.ng};
        });
    }
    return rows;
}

void writeRow(QXmlStreamWriter& xml, const Row& row)
{
    xml.writeStartElement("Row");
    for (const QVariant& cell : row) {
        xml.writeStartElement("Cell");
        xml.writeStartElement("Data");
        // Only a cell that holds an int becomes a number. A count of another type, such as qint64,
        // would be written as text, which a spreadsheet does not add up.
        xml.writeAttribute("ss:Type", cell.type() == QVariant::Int ? "Number" : "String");
        xml.writeCharacters(cell.toString());
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void writeSheet(QXmlStreamWriter& xml, const QString& name, const QList<Row>& rows)
{
    xml.writeStartElement("Worksheet");
    xml.writeAttribute("ss:Name", name);
    xml.writeStartElement("Table");
    xml.writeEmptyElement("Column");
    // The tag of an empty element stays open for attributes until something else is written, so
    // the width lands on Column. It applies to the first column, the one with the headings.
    xml.writeAttribute("ss:Width", QString::number(headingColumnWidth));
    for (const Row& row : rows)
        writeRow(xml, row);
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

QByteArray statisticsWorkbook(const QString& day, const CountAllCamera& counts)
{
    QByteArray workbook;
    QXmlStreamWriter xml(&workbook);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction("mso-application", R"(progid="Excel.Sheet")");
    xml.writeStartElement("Workbook");
    xml.writeAttribute("xmlns", spreadsheetNamespace);
    // The prefix is needed besides the default namespace, because an XML attribute without a
    // prefix belongs to no namespace.
    xml.writeAttribute("xmlns:ss", spreadsheetNamespace);
    // A numbered camera title ends in a space, which trimmed() keeps out of the sheet's name.
    for (const int camera : sumThenEach(numCamera))
        writeSheet(xml, cameraTitle(camera).trimmed(), sheetOf(day, counts, camera));
    // This also closes the Workbook element, which is still open.
    xml.writeEndDocument();
    return workbook;
}
