// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/HtmlStepReporter.h"

#include "common/DialogService.h"
#include "common/Tfm_StatusWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>

TWidgetStepView::TWidgetStepView(
    QCheckBox* box, QProgressBar* bar, QLineEdit* quantity, QLineEdit* processing)
    : m_box(box)
    , m_bar(bar)
    , m_quantity(quantity)
    , m_processing(processing)
{
}

void TWidgetStepView::SetDone(bool done)
{
    m_box->setChecked(done);
}

void TWidgetStepView::SetMinimum(int minimum)
{
    m_minimum = minimum;
    // Raising the minimum pulls the position up with it, so the position is never below the range.
    m_position = qMax(m_position, minimum);
    ShowBar();
}

void TWidgetStepView::SetMaximum(int maximum)
{
    m_maximum = maximum;
    // Lowering the maximum pulls the position down to it.
    m_position = qMin(m_position, maximum);
    ShowBar();
}

void TWidgetStepView::StepIt()
{
    // The upper bound is never below the minimum, so qBound keeps valid bounds: with 0 to 10,
    // position 9 and step 5 the bar shows 10; with a maximum under the minimum it stays at the
    // minimum.
    m_position = qBound(m_minimum, m_position + m_step, qMax(m_minimum, m_maximum));
    ShowBar();
}

void TWidgetStepView::SetToGo(const QString& text)
{
    m_quantity->setText(text);
}

void TWidgetStepView::SetCurrentFile(const QString& text)
{
    m_processing->setText(text);
}

void TWidgetStepView::Reset()
{
    m_box->setChecked(false);
    m_minimum = 0;
    m_maximum = 0;
    m_step = 1;
    m_position = 0;
    // After this the range is 0 to 0, so the bar shows empty.
    ShowBar();
    m_quantity->clear();
    m_processing->clear();
}

void TWidgetStepView::ShowBar()
{
    if (m_maximum > m_minimum) {
        m_bar->setRange(m_minimum, m_maximum);
        m_bar->setValue(m_position);
    } else {
        // A range without room, such as 0 to 0, would make Qt show a busy bar; 0 to 1 at 0 shows
        // an empty one.
        m_bar->setRange(0, 1);
        m_bar->setValue(0);
    }
}

THtmlStepReporter::THtmlStepReporter(const TControls& controls)
    : ui(controls)
{
    for (size_t kind = 0; kind < m_steps.size(); ++kind) {
        const TStepRow& row = ui.Steps[kind];
        // One view per step kind, at the index Step() uses for that kind.
        m_steps[kind] = std::make_unique<TWidgetStepView>(row.Box, row.Bar, row.Quantity, row.Processing);
    }
    ResetGenerationProgress();
}

void THtmlStepReporter::ResetGenerationProgress()
{
    for (const auto& step : m_steps)
        step->Reset();
}

void THtmlStepReporter::ClearResults()
{
    ui.MemoRemarks->clear();
    ui.MemoPhotosNotFound->clear();
}

void THtmlStepReporter::AddRemark(const QString& line)
{
    ui.MemoRemarks->appendPlainText(line);
}

void THtmlStepReporter::AddRemarkOnTop(const QString& line)
{
    QPlainTextEdit* memo = ui.MemoRemarks;
    if (memo->document()->isEmpty()) {
        // An empty memo takes the text as is, so no empty line follows it.
        memo->setPlainText(line);
        return;
    }
    QTextCursor top(memo->document());
    // A cursor made on the document stands at position 0, so the text and its line break go before
    // the existing lines.
    top.insertText(line + u'\n');
    // The memo shows where its cursor is, and appending left that at the end.
    memo->moveCursor(QTextCursor::Start);
}

bool THtmlStepReporter::AnyPhotoNotFound() const
{
    // Judged by the memo's text, so it holds until ClearResults.
    return !ui.MemoPhotosNotFound->toPlainText().isEmpty();
}

void THtmlStepReporter::AddPhotoNotFound(const QString& line)
{
    ui.MemoPhotosNotFound->appendPlainText(line);
}

void THtmlStepReporter::Inform(const QString& text)
{
    MessageDlg(text, TDialogButtons::Ok);
}

bool THtmlStepReporter::AskYesNo(const QString& text)
{
    return MessageDlg(text, TDialogButtons::YesNo) == MessageResult::Yes;
}

void THtmlStepReporter::ShowMessage(const QString& text)
{
    ::ShowMessage(text);
}

void THtmlStepReporter::ProcessEvents()
{
    m_pump.Pump();
}

std::unique_ptr<TStatusReporter> THtmlStepReporter::CreateStatusWindow()
{
    auto window = std::make_unique<Tfm_StatusWindow>();
    window->ShowCentered();
    // Shown before it is returned, and ownership passes to the caller.
    return window;
}
