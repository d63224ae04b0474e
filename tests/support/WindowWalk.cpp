/*
 * Inspects a shown window for layout faults and returns them as lines of text. check() stores the
 * window, handles pending events, then walk() recurses through the visible children. At each level
 * it reports sibling pairs that overlap by more than a pixel each way, unless m_stacked lists the
 * pair for this window. It checks check boxes and option buttons against a group box's drawn
 * border, and each control's text against the room the style gives it. Tab widgets are walked page
 * by page and restored to their page; scroll areas and stacked widgets are walked through their
 * shown content only.
 */
#include "support/WindowWalk.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextOption>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtMath>
#include <algorithm>

namespace
{
QString size(int w, int h)
{
    return QStringLiteral("%1x%2").arg(w).arg(h);
}

// The text a button draws: "&&" is one ampersand, a single "&" marks the mnemonic and is not drawn.
QString drawnText(const QString& text)
{
    // At each '&' followed by another character the '&' is skipped and the next one copied, so
    // "Save && &Quit" becomes "Save & Quit"; a trailing '&' is kept.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

bool matches(const QString& pattern, const QString& name)
{
    // A trailing '*' matches any name with that prefix, e.g. "page*" matches "page2"; otherwise
    // the names must be equal, so an empty pattern matches only an empty name.
    if (pattern.endsWith('*'))
        return name.startsWith(pattern.chopped(1));
    return name == pattern;
}

// A frame's options as it paints itself: its title, its border, its check box if it has one.
QStyleOptionGroupBox groupBoxOption(const QGroupBox* frame)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = frame->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The check box subcontrol is added only for checkable frames, so the label and frame
    // rectangles are the ones the style lays out for that frame.
    if (frame->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    return opt;
}

// Controls whose insides are the toolkit's own: they are checked as a whole, never walked into.
bool isLeafControl(const QWidget* w)
{
    // QScrollArea is itself a QAbstractScrollArea, so it is excluded first; walk() then enters its
    // content widget.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QStatusBar*>(w);
}
} // namespace

QString WindowWalk::nameOf(const QWidget* control) const
{
    // Unnamed controls are named by class, with a label's or button's text added, e.g. QPushButton
    // "OK"; the window's object name, or else its class name, is put in front with a slash.
    QString name = control->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(control->metaObject()->className());
        if (const auto* l = qobject_cast<const QLabel*>(control))
            name += " \"" + l->text() + "\"";
        else if (const auto* b = qobject_cast<const QAbstractButton*>(control))
            name += " \"" + b->text() + "\"";
    }
    const QString window = m_window->objectName();
    return (window.isEmpty() ? QString::fromLatin1(m_window->metaObject()->className()) : window) + "/" +
           name;
}

bool WindowWalk::designedStack(const QWidget* a, const QWidget* b) const
{
    // An entry applies only to the window with its object name, and the pair matches in either
    // order.
    for (const Stacked& s : m_stacked) {
        if (s.window != m_window->objectName())
            continue;
        if ((matches(s.first, a->objectName()) && matches(s.second, b->objectName())) ||
            (matches(s.first, b->objectName()) && matches(s.second, a->objectName())))
            return true;
    }
    return false;
}

bool WindowWalk::designedCut(const QWidget* control) const
{
    // An entry with an empty second pattern exempts the control from checkText.
    for (const Stacked& s : m_stacked)
        if (s.window == m_window->objectName() && s.second.isEmpty() &&
            matches(s.first, control->objectName()))
            return true;
    return false;
}

QStringList WindowWalk::check(QWidget* window)
{
    m_window = window;
    // The returned list holds only this window's problems.
    m_problems.clear();
    // Pending events are handled first so geometries read below are current.
    QCoreApplication::processEvents();
    walk(window);
    return m_problems;
}

void WindowWalk::walk(QWidget* container)
{
    QList<QWidget*> shown;
    // Only direct children count; hidden widgets and child windows are left out.
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->isVisible())
            shown << w;
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            // Geometries share the container's coordinates, so siblings compare directly. An
            // overlap one pixel thick is tolerated: 10x1 or 1x10 passes, 2x2 is reported.
            const QRect both = shown[i]->geometry() & shown[j]->geometry();
            if (both.width() > 1 && both.height() > 1 && !designedStack(shown[i], shown[j]))
                m_problems << nameOf(shown[i]) + ": lies over " + shown[j]->objectName() + " by " +
                                  size(both.width(), both.height());
        }
    }
    // The border check runs once per group box, over its visible children.
    if (auto* frame = qobject_cast<QGroupBox*>(container))
        checkInsideFrame(frame, shown);
    for (QWidget* w : shown) {
        if (!designedCut(w))
            checkText(w);
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Each page is made current and events handled so its layout is applied before walking
            // it; the page shown before is restored afterwards.
            const int current = tabs->currentIndex();
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                QCoreApplication::processEvents();
                walk(tabs->widget(t));
            }
            tabs->setCurrentIndex(current);
        } else if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget())
                walk(area->widget());
        } else if (!isLeafControl(w) && !qobject_cast<QStackedWidget*>(w)) {
            walk(w);
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            if (stack->currentWidget())
                walk(stack->currentWidget());
        }
    }
}

void WindowWalk::checkInsideFrame(QGroupBox* frame, const QList<QWidget*>& shown)
{
    const QStyleOptionGroupBox opt = groupBoxOption(frame);
    QStyle* style = frame->style();
    // The border line as the style draws it: the frame drawn alone, its lines found from the middle
    // outwards below the title.
    QImage drawnFrame(frame->size(), QImage::Format_ARGB32);
    drawnFrame.fill(Qt::transparent);
    {
        QPainter painter(&drawnFrame);
        style->drawComplexControl(QStyle::CC_GroupBox, &opt, &painter, frame);
    }
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
    // The scan starts below the title, halfway between the title's bottom (0 if it lies above the
    // frame) and the frame's bottom: title bottom 14 in a 100 high frame gives midY 57.
    const int midX = frame->width() / 2, midY = (std::max(title.bottom(), 0) + frame->height()) / 2;
    // The lines differ from the frame's own inside (which a style may shade).
    const QRgb fill = drawnFrame.pixel(midX, midY);
    auto ink = [&](int x, int y) { return drawnFrame.pixel(x, y) != fill; };
    int top = midY, bottom = midY, left = midX, right = midX;
    // Each scan walks outward until a pixel differs from the fill or the edge is reached; where
    // nothing is drawn the inside becomes the frame less one pixel each side.
    while (top > 0 && !ink(midX, top))
        --top;
    while (bottom < frame->height() - 1 && !ink(midX, bottom))
        ++bottom;
    while (left > 0 && !ink(left, midY))
        --left;
    while (right < frame->width() - 1 && !ink(right, midY))
        ++right;
    // The inside excludes the found line pixels themselves.
    const QRect inside(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
    for (QWidget* w : shown) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
        // Only check boxes and option buttons are checked here.
        if (!check && !qobject_cast<QRadioButton*>(w))
            continue;
        // What a check box or option button draws: its box and its caption, not its whole rectangle.
        QStyleOptionButton bopt;
        bopt.initFrom(b);
        bopt.text = b->text();
        const QRect box = style->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &bopt, b);
        const QRect contents = style->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &bopt, b);
        const QSize text = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text());
        // The caption is placed left and vertically centred in the contents rectangle and clipped
        // to its size: a 120x16 text in 80x20 contents counts as 80x16.
        const QRect caption = QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                                  text.boundedTo(contents.size()), contents);
        // Indicator and caption rectangles are in the button's coordinates; adding its position
        // moves them into the frame's, like inside.
        const QRect drawn = (box | caption).translated(w->pos());
        if (!inside.contains(drawn))
            m_problems << nameOf(w) + ": crosses the border line of " + frame->objectName() + " (" +
                              size(drawn.width(), drawn.height()) + " at " + QString::number(drawn.x()) +
                              "," + QString::number(drawn.y()) + ", inside the lines " +
                              size(inside.width(), inside.height()) + " at " + QString::number(inside.x()) +
                              "," + QString::number(inside.y()) + ")";
    }
}

void WindowWalk::checkText(QWidget* control)
{
    QStyle* style = control->style();
    const QFontMetrics fm(control->font());
    const QString name = nameOf(control);
    // Reports when the needed size exceeds the room in width or in height.
    auto tooSmall = [&](const QString& text, const QSize& needed, const QRect& room) {
        if (needed.width() > room.width() || needed.height() > room.height())
            m_problems << name + ": \"" + text + "\" needs " + size(needed.width(), needed.height()) +
                              " in " + size(room.width(), room.height());
    };

    if (auto* l = qobject_cast<QLabel*>(control)) {
        const QString text = l->text();
        // Rich text labels are skipped, as is auto-format text that Qt::mightBeRichText takes for
        // rich text.
        if (text.isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return;
        // The room is the contents rectangle less the label's margin on each side.
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int indent = l->indent();
        // A negative indent takes the default: half the width of 'x' when the label has a frame,
        // else none; it narrows the room only for left or right alignment.
        if (indent < 0)
            indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        if (l->alignment() & (Qt::AlignLeft | Qt::AlignRight))
            room.setWidth(room.width() - indent);
        // Ampersands are reduced as a button draws them only when the label has a buddy.
        const QString shown = l->buddy() ? drawnText(text) : text;
        QSize needed;
        if (l->wordWrap()) {
            // Laid out as the label lays it out: a document broken at the line-break opportunities.
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            doc.setDefaultTextOption(option);
            doc.setPlainText(shown);
            // The width is fixed to the room, so wrapped lines add height, and the height then
            // exceeds the room when they don't fit.
            doc.setTextWidth(room.width());
            needed = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        } else
            needed = fm.size(0, shown);
        tooSmall(text, needed, room);
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        // Tool buttons and buttons without text are not measured.
        if (b->text().isEmpty() || qobject_cast<QToolButton*>(b))
            return;
        const QString shown = drawnText(b->text());
        // TextShowMnemonic keeps mnemonic ampersands from taking width.
        QSize needed = fm.size(Qt::TextShowMnemonic, b->text());
        QRect room;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
            // For check boxes and option buttons the room is the style's contents rectangle beside
            // the indicator.
            room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                         &opt, b);
        } else {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            // The default flag is set so the contents rectangle is the one the style computes for
            // a default button.
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault())
                opt.features |= QStyleOptionButton::DefaultButton;
            room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        }
        Q_UNUSED(shown);
        tooSmall(b->text(), needed, room);
        return;
    }
    if (auto* g = qobject_cast<QGroupBox*>(control)) {
        if (g->title().isEmpty())
            return;
        const QStyleOptionGroupBox opt = groupBoxOption(g);
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title fails when its label rectangle starts left of the frame or ends past its right
        // edge, e.g. a label from 0 to 129 in a frame 120 wide.
        if (label.left() < 0 || label.right() >= g->width())
            m_problems << name + ": title \"" + g->title() + "\" needs " + QString::number(label.width()) +
                              " from " + QString::number(label.left()) + " in " + QString::number(g->width());
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        const QTabBar* bar = tabs->tabBar();
        const QFontMetrics tabFm(bar->font());
        // Each tab needs its text width plus the style's horizontal tab space, and fails too when
        // the tab runs past the bar or the bar past the tab widget.
        const int space = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int t = 0; t < bar->count(); ++t) {
            const QRect r = bar->tabRect(t);
            const int needed = tabFm.size(Qt::TextShowMnemonic, bar->tabText(t)).width() + space;
            if (r.width() < needed || r.right() >= bar->width() || bar->geometry().right() >= tabs->width())
                m_problems << name + ": tab \"" + bar->tabText(t) + "\" needs " + QString::number(needed) +
                                  " in " + QString::number(r.width());
        }
        return;
    }
    QHeaderView* header = nullptr;
    // Only tree and table views are checked for header and cell text; for a table, only its
    // horizontal header.
    if (auto* tree = qobject_cast<QTreeView*>(control))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(control))
        header = table->horizontalHeader();
    if (header && !header->isHidden() && header->model()) {
        const QFontMetrics headFm(header->font());
        // A margin on each side; the sorted section also needs the sort mark and another margin
        // pair.
        const int margin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int s = 0; s < header->count(); ++s) {
            if (header->isSectionHidden(s))
                continue;
            const QString text = header->model()->headerData(s, Qt::Horizontal).toString();
            int needed = headFm.horizontalAdvance(text) + margin;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == s)
                needed += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
            // The last section, when stretched, is not measured, since it takes the width left
            // over.
            const bool stretched =
                header->stretchLastSection() && s == header->logicalIndex(header->count() - 1);
            if (!stretched && header->sectionSize(s) < needed)
                m_problems << name + ": header \"" + text + "\" needs " + QString::number(needed) + " in " +
                                  QString::number(header->sectionSize(s));
        }
        // The cells: a text cut to "..." hides what the list is for.
        const auto* view = static_cast<QAbstractItemView*>(control);
        const QAbstractItemModel* model = view->model();
        const QFontMetrics cellFm(view->font());
        // Cell padding is the focus frame margin plus one on each side: a margin of 2 gives 6.
        const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const auto* tree = qobject_cast<QTreeView*>(control);
        QList<int> reported;
        // At most the first 300 top-level rows are read, and each column is reported once, at its
        // first cut cell.
        for (int row = 0; row < std::min(model->rowCount(), 300); ++row) {
            for (int s = 0; s < header->count(); ++s) {
                if (header->isSectionHidden(s) || reported.contains(s))
                    continue;
                const QString text = model->index(row, s).data().toString();
                int needed = cellFm.horizontalAdvance(text) + cellMargin;
                if (tree && s == 0 && tree->rootIsDecorated())
                    needed += tree->indentation();
                const bool stretched =
                    header->stretchLastSection() && s == header->logicalIndex(header->count() - 1);
                if (!text.isEmpty() && !stretched && header->sectionSize(s) < needed) {
                    m_problems << name + ": cell \"" + text + "\" needs " + QString::number(needed) + " in " +
                                      QString::number(header->sectionSize(s));
                    reported << s;
                }
            }
        }
    }
}

void WindowWalk::screenshot(QWidget* window, const QString& folder, const QString& name)
{
    // The folder is created first, with any missing parents.
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    // The window is saved as name.png; each visible tab widget with two or more pages then adds
    // one file per page, e.g. main_tabs0.png, and goes back to its previous page.
    window->grab().save(folder + "/" + name + ".png");
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    for (QTabWidget* t : tabs) {
        // Tab widgets with one page are skipped, since the first picture already shows it.
        if (!t->isVisible() || t->count() < 2)
            continue;
        const int current = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            window->grab().save(folder + "/" + name + "_" + t->objectName() + QString::number(i) + ".png");
        }
        t->setCurrentIndex(current);
    }
}
