// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/PhotoInfoControls.h"

#include "app/photos/PhotoInfoSlot.h"
#include "common/LabelOrder.h"
#include "platform/TextUtil.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>

namespace {

using TField = TPhotoInfoControls::Field;
using TWidgets = TPhotoInfoControls::TWidgets;

// One field of a photo in the panel.
struct TFieldRow {
    // The flag that selects this row in the Fields passed to Write and Clear.
    TField Field;
    // Copies the widget's state into the slot; Write shows the slot, and Clear empties the widget.
    void (*Read)(const TWidgets& ui, TPhotoInfoSlot& info);
    void (*Write)(TWidgets& ui, const TPhotoInfoSlot& info);
    void (*Clear)(TWidgets& ui);
    // Null for a field that may be changed on every page.
    void (*SetEditable)(TWidgets& ui, bool editable, const QColor& background);
};

// The Base role colours the editing area of the input widgets.
void SetBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

void SelectEvent(QComboBox* events, const QString& name)
{
    // An empty name, or one the combo box lacks (findText then gives -1), leaves no entry
    // selected.
    events->setCurrentIndex(name.isEmpty() ? -1 : events->findText(name, Qt::MatchExactly));
}

void UncheckObjects(QListWidget* objects)
{
    for (int i = 0; i < objects->count(); ++i)
        objects->item(i)->setCheckState(Qt::Unchecked);
}

// Names missing from lb_PhotoObjects are skipped: they are neither checked nor added to
// lb_SelectedObjects.
void ShowObjects(TWidgets& ui, const QStringList& names)
{
    ui.lb_SelectedObjects->clear();
    UncheckObjects(ui.lb_PhotoObjects);
    for (const QString& name : names) {
        const QList<QListWidgetItem*> found = ui.lb_PhotoObjects->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            continue;
        found.front()->setCheckState(Qt::Checked);
        InsertLabelRow(ui.lb_SelectedObjects, name);
    }
}

// Names come back in the list's order, not in the order the photo stored them.
QStringList CheckedObjects(const QListWidget* objects)
{
    QStringList names;
    for (int i = 0; i < objects->count(); ++i)
        if (objects->item(i)->checkState() == Qt::Checked)
            names.append(objects->item(i)->text());
    return names;
}

// Read, Write, Clear and SetEditable each walk this table in order, so a new field needs a row
// here with all four functions, or a null setter.
const TFieldRow FieldRows[] = {
    {
        TPhotoInfoControls::Description,
        [](const TWidgets& ui, TPhotoInfoSlot& info) {
            // Lines are split on reading and joined with '\n' on writing, so the text and the line
            // list convert both ways.
            info.Description = Text::SplitLines(ui.mm_PhotoDescription->toPlainText());
        },
        [](TWidgets& ui, const TPhotoInfoSlot& info) {
            ui.mm_PhotoDescription->setPlainText(info.Description.join(u'\n'));
        },
        [](TWidgets& ui) { ui.mm_PhotoDescription->clear(); },
        [](TWidgets& ui, bool editable, const QColor& background) {
            ui.mm_PhotoDescription->setReadOnly(!editable);
            SetBackground(ui.mm_PhotoDescription, background);
        },
    },
    {
        TPhotoInfoControls::Year,
        [](const TWidgets& ui, TPhotoInfoSlot& info) { info.Year = ui.eb_Year->text(); },
        [](TWidgets& ui, const TPhotoInfoSlot& info) { ui.eb_Year->setText(info.Year); },
        [](TWidgets& ui) { ui.eb_Year->clear(); },
        [](TWidgets& ui, bool editable, const QColor& background) {
            ui.eb_Year->setReadOnly(!editable);
            SetBackground(ui.eb_Year, background);
        },
    },
    {
        TPhotoInfoControls::Event,
        // The first entry, " ", stands for no event.
        [](const TWidgets& ui, TPhotoInfoSlot& info) {
            // Index 0 (the blank entry) and -1 (nothing selected, as Clear leaves it) both read as
            // no event.
            info.Event = ui.cb_Event->currentIndex() > 0 ? ui.cb_Event->currentText() : QString();
        },
        [](TWidgets& ui, const TPhotoInfoSlot& info) { SelectEvent(ui.cb_Event, info.Event); },
        [](TWidgets& ui) { ui.cb_Event->setCurrentIndex(-1); },
        [](TWidgets& ui, bool editable, const QColor& background) {
            ui.cb_Event->setEnabled(editable);
            SetBackground(ui.cb_Event, background);
        },
    },
    {
        TPhotoInfoControls::Publish,
        [](const TWidgets& ui, TPhotoInfoSlot& info) {
            // The checkbox is inverted: checked means not published, so Clear leaves the photo
            // published.
            info.Publish = !ui.chb_DontPublishForTheInternet->isChecked();
        },
        [](TWidgets& ui, const TPhotoInfoSlot& info) {
            ui.chb_DontPublishForTheInternet->setChecked(!info.Publish);
        },
        [](TWidgets& ui) { ui.chb_DontPublishForTheInternet->setChecked(false); },
        nullptr,
    },
    {
        TPhotoInfoControls::Objects,
        [](const TWidgets& ui, TPhotoInfoSlot& info) { info.Objects = CheckedObjects(ui.lb_PhotoObjects); },
        [](TWidgets& ui, const TPhotoInfoSlot& info) { ShowObjects(ui, info.Objects); },
        [](TWidgets& ui) {
            UncheckObjects(ui.lb_PhotoObjects);
            ui.lb_SelectedObjects->clear();
        },
        [](TWidgets& ui, bool editable, const QColor&) {
            ui.lb_PhotoObjects->setEnabled(editable);
            ui.lb_SelectedObjects->setEnabled(editable);
        },
    },
};

} // namespace

TPhotoInfoControls::TPhotoInfoControls(const TWidgets& widgets)
    : ui(widgets)
{
}

TPhotoInfoSlot TPhotoInfoControls::Read() const
{
    // Every field is read, whatever was written, so fields outside a Write keep their widgets'
    // current values.
    TPhotoInfoSlot info;
    for (const TFieldRow& row : FieldRows)
        row.Read(ui, info);
    return info;
}

void TPhotoInfoControls::Write(const TPhotoInfoSlot& info, Fields fields)
{
    // Fields not in the flags keep what they show.
    for (const TFieldRow& row : FieldRows)
        if (fields.testFlag(row.Field))
            row.Write(ui, info);
}

void TPhotoInfoControls::Clear(Fields fields)
{
    for (const TFieldRow& row : FieldRows)
        if (fields.testFlag(row.Field))
            row.Clear(ui);
}

void TPhotoInfoControls::SetEditable(bool editable, const QColor& background)
{
    // The Publish row has a null setter and is skipped, so its checkbox stays usable on every
    // page.
    for (const TFieldRow& row : FieldRows)
        if (row.SetEditable)
            row.SetEditable(ui, editable, background);
}
