// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewers/PhotoWindowList.h"

#include "viewers/Tfm_PhotoWindow.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>

namespace {

// Keeps the owning vector of photo windows and picks the window for the next photo. GetPhotoWindow
// takes the active window, else the last one, and creates and appends a new window when there is
// none, or when that window opens a new window for each photo and reuse is off. DeregisterForm and
// Forget both drop a window from the vector. DeregisterForm hides the window and schedules its
// deletion, while Forget only gives up ownership of a window that is already being destroyed.
int DefaultRandom(int bound)
{
    return int(QRandomGenerator::global()->bounded(bound));
}

TPhotoWindowList::TRandom g_random = DefaultRandom;

} // namespace

void TPhotoWindowList::SetRandomSource(TRandom random)
{
    // A null source brings back the default, so a test can undo its replacement by passing
    // nullptr.
    g_random = random ? random : DefaultRandom;
}

TPhotoWindowList::TPhotoWindowList() = default;

TPhotoWindowList::~TPhotoWindowList()
{
    // The windows' destructors call Forget; let them find the list empty.
    std::vector<std::unique_ptr<Tfm_PhotoWindow>> windows = std::move(m_windows);
    m_windows.clear();
    windows.clear();
}

void TPhotoWindowList::RegisterForm(Tfm_PhotoWindow* window)
{
    // Null and already listed windows are ignored, so no window is owned twice.
    if (window && IndexOf(window) < 0)
        m_windows.emplace_back(window);
}

void TPhotoWindowList::DeregisterForm(Tfm_PhotoWindow* window)
{
    const int index = IndexOf(window);
    if (index < 0)
        return;
    // Released before the erase, so erasing does not delete the window; deleteLater frees it after
    // the current event.
    Tfm_PhotoWindow* released = m_windows[size_t(index)].release();
    m_windows.erase(m_windows.begin() + index);
    released->hide();
    released->deleteLater();
}

void TPhotoWindowList::Forget(Tfm_PhotoWindow* window)
{
    const int index = IndexOf(window);
    if (index < 0)
        return;
    (void)m_windows[size_t(index)].release();
    m_windows.erase(m_windows.begin() + index);
}

void TPhotoWindowList::PropagateShowNewWindow(Tfm_PhotoWindow* window)
{
    if (!window)
        return;
    const bool value = window->GetOpenNewWindowForEachPhoto();
    for (const auto& each : m_windows)
        each->SetOpenNewWindowForEachPhoto(value);
}

void TPhotoWindowList::CloseAll()
{
    // Each call erases the front entry, so three windows take three rounds and the loop ends
    // empty.
    while (!m_windows.empty())
        DeregisterForm(m_windows.front().get());
}

void TPhotoWindowList::FileRenamed(const QString& oldPath, const QString& newPath)
{
    for (const auto& window : m_windows)
        window->FileRenamed(oldPath, newPath);
    emit PhotoFileRenamed(oldPath, newPath);
}

Tfm_PhotoWindow* TPhotoWindowList::GetActivePhotoWindow() const
{
    const QWidget* active = QApplication::activeWindow();
    for (const auto& window : m_windows)
        if (window.get() == active)
            return window.get();
    // When no photo window is the active one, the most recently appended window is used.
    return m_windows.empty() ? nullptr : m_windows.back().get();
}

Tfm_PhotoWindow* TPhotoWindowList::GetPhotoWindow(
    bool reuse, IniFile* ini, const TPhotoNavigation& navigation)
{
    try {
        Tfm_PhotoWindow* window = GetActivePhotoWindow();
        bool placeAtRandom = false;
        // With reuse false and a window set to open a new one for each photo, a fresh window is
        // made at a random place.
        if (!reuse && window && window->OpensNewWindowForEachPhoto()) {
            window = nullptr;
            placeAtRandom = true;
        }
        if (!window) {
            auto created = std::make_unique<Tfm_PhotoWindow>(this, navigation, ini);
            window = created.get();
            m_windows.push_back(std::move(created));
            // Placed before it is first shown, the position is the frame's:
            // moved just after, the window manager would not have framed it
            // yet and its inside would land there, the title bar above.
            if (placeAtRandom)
                window->move(g_random(500), g_random(200));
        }
        window->show();
        window->raise();
        window->activateWindow();
        window->setFocus();
        return window;
    } catch (const std::exception&) {
        return nullptr;
    }
}

Tfm_PhotoWindow* TPhotoWindowList::Window(int index) const
{
    // An index out of range, such as -1 or Count(), gives null.
    return index >= 0 && index < Count() ? m_windows[size_t(index)].get() : nullptr;
}

int TPhotoWindowList::IndexOf(const Tfm_PhotoWindow* window) const
{
    const auto found = std::find_if(
        m_windows.begin(), m_windows.end(), [window](const auto& each) { return each.get() == window; });
    // -1 means absent, which is the test RegisterForm, DeregisterForm and Forget use.
    return found == m_windows.end() ? -1 : int(found - m_windows.begin());
}
