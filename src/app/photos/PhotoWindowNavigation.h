// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the photo windows opened from the Photos tab call for their Previous,
// Next, First and Last commands: a step through the list the shown photo was
// last chosen from, the available photos or the album's photos, shown in the
// window that asked. The list is read as it stands at each step, so a window
// left open walks the album that is open by then.
#include <QObject>

class QAbstractItemView;
class TPageHost;
class Tfm_PhotoWindow;

// A list of the Photos tab that the photo windows step through.
class TSteppableList {
public:
    enum TStep { StepPrevious, StepNext, StepFirst, StepLast };

    // Moves the list's single selection (Previous and Next wrap round);
    // false, changing nothing, when the list has no rows.
    virtual bool Step(TStep step) = 0;
    // Shows the photo of the selected row.
    virtual void ShowSelected() = 0;

protected:
    // The step on a list view's rows.
    static bool StepRows(QAbstractItemView* view, TStep step);

    ~TSteppableList() = default;
};

class TPhotoWindowNavigation : public QObject {
    Q_OBJECT

public:
    explicit TPhotoWindowNavigation(TPageHost& host);

    // The window to show a photo in: while a window's own command runs, that
    // window; null when there are no photo windows.
    Tfm_PhotoWindow* GetPhotoWindow();

    // A photo of list was shown: the steps walk it from now on.
    void SetActiveList(TSteppableList* list) { m_activeList = list; }
    bool Navigating() const { return m_navigating; }

    void SelectPreviousPhoto(QObject* sender);
    void SelectNextPhoto(QObject* sender);
    void SelectFirstPhoto(QObject* sender);
    void SelectLastPhoto(QObject* sender);

private:
    void Navigate(TSteppableList::TStep step);

    TPageHost& m_host;
    TSteppableList* m_activeList = nullptr;
    bool m_navigating = false;
};
