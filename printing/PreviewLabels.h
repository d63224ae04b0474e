#pragma once

#include <QLabel>
#include <QStringList>

// The labels of the print preview page.

// A slot label of the preview: opaque in the window colour, so that no grid line shows through its
// text, framed, its text centred and wrapped at blanks and after commas, and a member list wider
// than the label broken where it must, so that none is cut.
class PreviewSlotLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PreviewSlotLabel(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The lines the text takes at a width in pixels.
    QStringList wrappedLines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The room for text inside the frame at a label width.
    int textWidth(int width) const;
};

// A heading shown in its font at its size or, when its text would run over the label's frame, in the
// smallest reduction of that size that fits it.
void fitLabelFont(QLabel* label);
