#pragma once

#include <QLabel>

// A slot label of the main window's grid: the slot text wrapped at word boundaries and after the
// commas of its member lists, and inside a course code or a name too long for the label's width,
// so that nothing is cut off at the right edge. text() is the slot text as given.
class SlotLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SlotLabel(QWidget* parent = nullptr);

    // The height the wrapped text needs at width w (pixels), frame included.
    int heightForWidth(int w) const override;
    bool hasHeightForWidth() const override { return true; }
    // The lines the label shows at its width, as the user reads them.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Blank pixels between the frame and the text.
    static constexpr int kPadding = 1;
};
