/*
 * Drives one master-data window from a Steps bundle. The window builds its buttons with
 * addButtons, constructs the form with its list, name box and id box, then calls connectHandlers,
 * which runs every click inside modErrorTrap::run under the control's name. Save and Remove do
 * nothing while modMain2::isEditBlocked. Otherwise they run their checks and writes through
 * CheckedWrite, unless the window supplies trySave or tryRemove, show any nonzero code through
 * showErrMsg, and then refill the list and reselect an entry. Close also refills the Navigator's
 * copy of the list when the Navigator is showing.
 */
#include "masterdata/MasterDataForm.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "masterdata/CheckedWrite.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/frmNavigator.h"
#include "view/modMain2.h"

namespace
{
// A handler named after its control, its body through the error runner.
void wire(QPushButton* button, const std::function<void()>& body)
{
    // The procedure name, for example "cmdSave_Click", is built once and captured by value in the
    // handler.
    const QByteArray procedure = button->objectName().toLatin1() + "_Click";
    QObject::connect(button, &QPushButton::clicked, button,
                     [procedure, body] { modErrorTrap::run(procedure.constData(), body); });
}
} // namespace

MasterDataForm::MasterDataForm(QDialog* window, SimpleCombo* list, QLineEdit* nameBox, QLineEdit* idBox,
                               Steps steps)
    : m_window(window), m_list(list), m_nameBox(nameBox), m_idBox(idBox), m_steps(std::move(steps))
{
}

qint32 MasterDataForm::shownId() const
{
    return Numbers::toInt32(m_idBox->text());
}

qint16 MasterDataForm::removalCode(const std::function<bool(const QString& name)>& isUsed) const
{
    // These codes are only meaningful through each window's showErrMsg, which maps them to text.
    if (m_list->currentIndex() < 0)
        return 11;
    return isUsed(m_list->currentText()) ? 12 : 0;
}

MasterDataForm::Buttons MasterDataForm::addButtons(QDialog* window)
{
    using FormControls::button;
    Buttons b{};
    b.cmdDisplayTT = button(window, "cmdDisplayTT", "Timetable", twipsRect(2640, 3120, 1200, 375));
    b.cmdNew = button(window, "cmdNew", "New", twipsRect(2640, 3840, 840, 375));
    b.cmdSave = button(window, "cmdSave", "Save", twipsRect(3540, 3840, 840, 375));
    b.cmdRemove = button(window, "cmdRemove", "Remove", twipsRect(4440, 3840, 840, 375));
    b.cmdRemove->setEnabled(false);
    b.cmdExit = button(window, "cmdExit", "Close", twipsRect(5340, 3840, 840, 375));
    return b;
}

MasterDataForm::Buttons MasterDataForm::addButtons(QDialog* window, QPushButton*& cmdDisplayTT,
                                                   QPushButton*& cmdNew, QPushButton*& cmdSave,
                                                   QPushButton*& cmdRemove, QPushButton*& cmdExit)
{
    // Delegates to the one-argument form, then copies each pointer out to the caller's members.
    const Buttons b = addButtons(window);
    cmdDisplayTT = b.cmdDisplayTT;
    cmdNew = b.cmdNew;
    cmdSave = b.cmdSave;
    cmdRemove = b.cmdRemove;
    cmdExit = b.cmdExit;
    return b;
}

void MasterDataForm::connectHandlers(const Buttons& buttons)
{
    const QByteArray listProcedure = m_list->objectName().toLatin1() + "_Click";
    // The window is the connection's context, so the handler stops when the window is destroyed.
    QObject::connect(m_list, &SimpleCombo::clicked, m_window, [this, listProcedure](int index) {
        modErrorTrap::run(listProcedure.constData(), [this, index] { choose(index); });
    });
    wire(buttons.cmdNew, [this] { newRecord(); });
    wire(buttons.cmdSave, [this] { save(); });
    wire(buttons.cmdRemove, [this] { remove(); });
    wire(buttons.cmdDisplayTT, [this] { showTimetable(); });
    wire(buttons.cmdExit, [this] { close(); });
}

void MasterDataForm::loadList()
{
    m_steps.fill(*m_list);
    // After a refill nothing is chosen, so the details frame keeps what it showed until an entry
    // is picked.
    m_list->setCurrentIndex(-1);
}

void MasterDataForm::choose(int index)
{
    // Skips -1, meaning nothing is chosen, and any index past the refilled list.
    if (index >= 0 && index < m_list->count())
        m_steps.display(m_list->itemText(index));
}

void MasterDataForm::newRecord()
{
    // The list's choice stays as it is.
    m_idBox->setText(QStringLiteral("0"));
    // The "0" written just above is what makes save treat the record as new.
    m_nameBox->clear();
    m_steps.newRecord();
}

void MasterDataForm::save()
{
    if (modMain2::isEditBlocked())
        return;
    // Both are set inside the write body. When CheckedWrite stops with a code, they keep these
    // values and the code return below ends the click.
    qint32 id = 0;
    bool saved = true;
    const qint16 code = CheckedWrite::run(m_steps.saveLocks, m_steps.validateSave, [&] {
        id = shownId();
        if (m_steps.trySave)
            saved = m_steps.trySave(id);
        else
            m_steps.save(id);
    });
    if (code != 0) {
        m_steps.showErrMsg(code);
        return;
    }
    if (!saved)
        return;
    // The id read before the write: 0 picks the "new" message even though the database has since
    // given the record an id.
    const bool added = id == 0;
    const QString name = m_nameBox->text().trimmed();
    // The refill rebuilt the entries, so the saved record is found again by its trimmed name.
    refillAndChoose([this, &name] { return modMain::findListIndex(*m_list, name, false); });
    MessageBox::message(m_window, added ? "The new " + m_steps.noun + " has been successfully saved"
                                        : "The selected " + m_steps.noun + " has been successfuly updated");
}

void MasterDataForm::remove()
{
    if (modMain2::isEditBlocked())
        return;
    // Checked once before the question, so a refused removal is not asked about.
    qint16 code = m_steps.validateRemove();
    if (code != 0) {
        m_steps.showErrMsg(code);
        return;
    }
    // Taken before the delete, because the refill replaces the list.
    const QString name = m_list->currentText();
    const int oldIndex = m_list->currentIndex();
    if (m_steps.tryRemove) {
        if (!m_steps.tryRemove(name))
            return;
    } else {
        if (MessageBox::question(m_window, "Are you sure you want to remove " + m_steps.noun + " " + name +
                                               "?") != MessageBox::Yes)
            return;
        // Asked again with the delete: another user may have put the record to use meanwhile.
        const auto removal = [&] {
            code =
                CheckedWrite::run(m_steps.removeLocks, m_steps.validateRemove, [&] { m_steps.remove(name); });
        };
        // With removeTrap, a failing removal is reported by modErrorTrap::run. The code then stays
        // 0 from the first check, so the refill below still runs.
        if (m_steps.removeTrap)
            modErrorTrap::run(m_steps.removeTrap, removal);
        else
            removal();
        if (code != 0) {
            m_steps.showErrMsg(code);
            return;
        }
    }
    // The entry now at the old position, or the last one when the list became shorter.
    refillAndChoose([this, oldIndex] { return std::min(oldIndex, m_list->count() - 1); });
}

void MasterDataForm::showTimetable()
{
    // Set before the choice check, so the row height is updated even when the click ends at the
    // message.
    gRowHeight = aModDisplayTT::rowHeightFor(gRowAutofit);
    if (m_list->currentIndex() < 0) {
        MessageBox::message(m_window, m_steps.selectMessage);
        return;
    }
    TimetableOpener::open(m_steps.category, m_list->currentText(), gRowAutofit);
}

void MasterDataForm::close()
{
    // navigatorList is a member pointer, applied here to the Navigator instance to reach its
    // picker.
    if (frmNavigator::exists() && frmNavigator::instance().isVisible()) {
        if (m_steps.refillNavigator)
            m_steps.refillNavigator(frmNavigator::instance());
        else
            m_steps.fill(*(frmNavigator::instance().*m_steps.navigatorList));
    }
    m_window->close();
}

void MasterDataForm::refillAndChoose(const std::function<int()>& index)
{
    // loadList clears the choice; the index is computed after it, so it sees the new count.
    loadList();
    m_list->setCurrentIndex(index());
}
