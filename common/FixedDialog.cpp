/*
 * Makes a window a fixed-size dialog and centres windows on the primary screen's available area.
 */
#include "common/FixedDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "common/Twips.h"

void setFixedSingleBorder(QWidget* window, int widthTwips, int heightTwips)
{
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // A fixed size also stops the user from resizing the window.
    window->setFixedSize(twips(widthTwips), twips(heightTwips));
}

void centreOnScreen(QWidget* window)
{
    // With no primary screen, the window is left where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
