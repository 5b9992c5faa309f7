// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The web-site export run from the HTML tab: checks the options, lets the
// user save a changed album that is exported, runs one of the two generators
// on the user-interface thread with the tab's step rows, reports the outcome
// and records the new site. While it runs the program holds its busy guard,
// so the main window neither closes nor opens or closes an album under it.
#include <QImage>
#include <QObject>

#include <array>

class QGroupBox;
class QPushButton;
class QTabWidget;
class QWidget;
class TAlbumActions;
class TAlbumSession;
class TGeneratedSites;
class THtmlBackground;
class THtmlOptions;
class THtmlStepReporter;
class TWebSiteGenerator;

class THtmlExportDriver : public QObject {
    Q_OBJECT
public:
    // The controls of the generation step; the options, the background, the
    // step rows and the list of sites are their own classes'.
    struct TControls {
        QPushButton* bt_HTMLGenerate = nullptr;
        QPushButton* bt_StopHTMLGeneration = nullptr;
        QPushButton* bt_Results = nullptr;
        QTabWidget* pc_HTMLGeneration = nullptr;
        QWidget* ts_HTMLGenerate = nullptr;
        QWidget* ts_HTMLResults = nullptr;
        QGroupBox* gb_StepsTakenByTavrimolex = nullptr;
    };

    THtmlExportDriver(const TControls& controls, TAlbumSession& session, TAlbumActions& actions,
        THtmlOptions& options, THtmlBackground& background, THtmlStepReporter& progress,
        TGeneratedSites& sites, QObject* parent);

    void GenerateHTML();
    void bt_StopHTMLGenerationClick();
    void bt_ResultsClick();

    bool Running() const { return m_generator != nullptr; }

signals:
    // The step of the generation comes to the front: a run starts or has something to show.
    void GenerationStepWanted();
    // A site was made: the list of sites comes to the front.
    void SitesStepWanted();

private:
    // The output folder as typed, checked before anything is asked or made;
    // empty after telling the user why it cannot be used.
    QString CheckedOutputFolder();
    // The open album is among those exported and has changes: offer to save them first.
    void OfferToSaveOpenAlbum();
    // Runs the generator of the viewer kind; the index page, the stop flag and
    // the number of exported photos come back through the arguments.
    bool RunGenerator(QString& indexFile, bool& stopped, int& photoCount);
    void ShowResultsPage();

    TControls ui;
    TAlbumSession& m_session;
    TAlbumActions& m_actions;
    THtmlOptions& m_options;
    THtmlBackground& m_background;
    THtmlStepReporter& m_progress;
    TGeneratedSites& m_sites;

    // 0 for the photo-by-photo site, 1 for the framed site; taken at the start of each run.
    int ViewerKind = 0;
    bool StartSlideShowPages = false;
    // The progress dots handed to the photo-by-photo site.
    std::array<QImage, 2> imlSlideShow;
    // Only while a run goes on: the generator the Stop button reaches.
    TWebSiteGenerator* m_generator = nullptr;
};
