// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/PhotoWindowNavigation.h"

#include "app/shared/PageHost.h"
#include "common/ListSelection.h"
#include "viewers/PhotoWindowList.h"

// Each step goes to the matching list-selection helper, whose result says whether the selection
// moved. A value outside the enum gives false.
bool TSteppableList::StepRows(QAbstractItemView* view, TStep step)
{
    switch (step) {
    case StepPrevious:
        return ListBoxSelectPrevious(view);
    case StepNext:
        return ListBoxSelectNext(view);
    case StepFirst:
        return ListBoxSelectFirst(view);
    case StepLast:
        return ListBoxSelectLast(view);
    }
    return false;
}

TPhotoWindowNavigation::TPhotoWindowNavigation(TPageHost& host)
    : m_host(host)
{
}

Tfm_PhotoWindow* TPhotoWindowNavigation::GetPhotoWindow()
{
    TPhotoWindowList* windows = m_host.PhotoWindows();
    if (!windows)
        return nullptr;
    // m_navigating is passed on, so during a window's own command the list can hand back that same
    // window. The four Select methods are bound as the window's Previous, Next, First and Last
    // commands.
    return windows->GetPhotoWindow(m_navigating, &m_host.Settings(),
        TPhotoNavigation::Of(this, &TPhotoWindowNavigation::SelectPreviousPhoto,
            &TPhotoWindowNavigation::SelectNextPhoto, &TPhotoWindowNavigation::SelectFirstPhoto,
            &TPhotoWindowNavigation::SelectLastPhoto));
}

// The previous flag is saved and restored rather than cleared, so a step taken inside another
// keeps the outer one's state. ShowSelected runs only when the step moved the selection. With no
// active list, nothing happens.
void TPhotoWindowNavigation::Navigate(TSteppableList::TStep step)
{
    // Navigation asked for by a photo window stays in that window.
    const bool wasNavigating = m_navigating;
    m_navigating = true;
    if (m_activeList && m_activeList->Step(step))
        m_activeList->ShowSelected();
    m_navigating = wasNavigating;
}

void TPhotoWindowNavigation::SelectPreviousPhoto(QObject*)
{
    Navigate(TSteppableList::StepPrevious);
}

void TPhotoWindowNavigation::SelectNextPhoto(QObject*)
{
    Navigate(TSteppableList::StepNext);
}

void TPhotoWindowNavigation::SelectFirstPhoto(QObject*)
{
    Navigate(TSteppableList::StepFirst);
}

void TPhotoWindowNavigation::SelectLastPhoto(QObject*)
{
    Navigate(TSteppableList::StepLast);
}
