// The program behind scripts/help-pages:  help-pages zh|en <folder for the pages> [<file for the showpiece>]

#include "core/fonts.h"
#include "helppages/lessons.h"
#include "helppages/setter.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

bool save(const Lessons& lessons, const QDir& folder, const QString& showpieceFile)
{
    int number = 0;
    for (const HelpPage& page : lessons.pages) {
        ++number;
        if (!page.picture(number).save(folder.filePath(QString("%1.png").arg(number, 2, 10, QChar('0')))))
            return false;
    }
    return showpieceFile.isEmpty() || lessons.showpiece.save(showpieceFile, nullptr, /*quality*/ 88);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false"); // That platform complains of every list that opens.
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("Usage: help-pages zh|en <folder for the pages> [<file for the showpiece>]\n", stderr);
        return 2;
    }
    // The monitor's folder is about to become the working directory.
    const QDir folder(QFileInfo(arguments[2]).absoluteFilePath());
    const QString showpieceFile = arguments.size() > 3 ? QFileInfo(arguments[3]).absoluteFilePath() : QString();

    fillTextTable();
    installFonts();
    Setter setter(arguments[1] == "zh" ? Language::SimplifiedChinese : Language::English);
    const Lessons lessons = goThroughSetUp(setter);

    // The finger reports a control that it can't reach as it would in a test.
    const bool missedAControl = testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    return !missedAControl && save(lessons, folder, showpieceFile) ? 0 : 1;
}
