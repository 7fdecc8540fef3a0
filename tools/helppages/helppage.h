// One page of the help: a screenshot with numbered frames, and what each of them is for.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Whatever stands in angle brackets is a caption on the screen, and is set in the colour of the frames.
struct Phrase {
    QString english;
    QString chinese;
};

struct CallOut {
    QRect area; // On the screenshot.
    Phrase phrase;
    Qt::Edge numberAt = Qt::LeftEdge;
};

struct HelpPage {
    Phrase title;
    QImage screenshot;
    std::vector<CallOut> callOuts;
    Phrase note;

    // In the current language and for the large screen, in letters that can still be read when the viewer shrinks the
    // page to the small one. Ends the program if a text has no room.
    QImage picture(int number) const;
};
