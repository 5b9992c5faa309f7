// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The adding page of the Photos tab: lists the image files of the folder
// chosen in the tree, adds the selected ones, a whole folder or a folder tree
// to the album, and converts them into new JPEG files in a folder the user
// picks. Runs over many files show the progress window and can be cancelled.
#include "app/photos/PhotoWindowNavigation.h"
#include "common/FormBasis.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>

class IniFile;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QWidget;
class TAlbumPhotoList;
class TFolderTree;
class TLanguageSelector;
class TPhotoInfoPanel;

// The file-type filter of the available photos: pairs of description and masks, separated by "|".
QString PhotoFilterText();
// The filter with "all supported formats" (first occurrence) and every "files"
// (letter case ignored) replaced by the language's words.
QString LocalizedPhotoFilter(const QString& filter, const QString& allSupported, const QString& files);

class TPhotosFromFolders : public QObject, public TFormBasis, public TSteppableList {
    Q_OBJECT

public:
    struct TControls {
        TFolderTree* stvPhotoFolders = nullptr;
        QComboBox* filter_Photos = nullptr;
        QListWidget* lsbPhotos = nullptr;
        QPushButton* pb_Refresh = nullptr;
        QPushButton* pb_AddPhoto = nullptr;
        QPushButton* pb_AddAllPhotos = nullptr;
        QPushButton* pb_ConvertPhoto = nullptr;
        QPushButton* pb_ConvertAllPhotos = nullptr;
        QLineEdit* eb_JPGQuality = nullptr;
        QSpinBox* ud_JPGQuality = nullptr;
        QLineEdit* eb_SearchingPhotoFolder = nullptr;
        QLineEdit* eb_FilesSearched = nullptr;
        QLineEdit* eb_PhotosDone = nullptr;
        QPushButton* pb_StopPhotoSearching = nullptr;
    };

    // What the entries of the folder menu do; set by the button that opened it.
    enum TFolderAction { NoFolderAction = 0, AddFolderAction = 1, ConvertFolderAction = 2 };

    // Above this many files a run shows the progress window.
    static constexpr int ProgressWindowThreshold = 50;

    TPhotosFromFolders(
        const TControls& controls, TAlbumPhotoList& albumPhotos, TPhotoInfoPanel& panel, QWidget* page);
    ~TPhotosFromFolders() override;

    void ApplyLanguage(const TLanguageSelector& texts);
    // The tree shows folder, when there is one.
    void ShowFolder(const QString& folder);
    void SaveUserPaths(IniFile& settings) const;
    // The file-type filter in force, as its texts stand after the last language change.
    const QString& Filter() const { return m_filter; }

    // Lists the files of the chosen folder that the file-type filter lets through.
    void ListPhotoFiles();
    void AddPhotosInFolder();
    void AddPhotosRecursive();
    void ConvertPhotosInFolder();
    void ConvertPhotosRecursive();
    void ClampJPGQuality();
    // The quality conversions use now.
    int JPGQuality() const;

    // Shows the file of the current row, which the photo windows then step
    // through; nothing when no row is current.
    void ShowSelectedAvailablePhoto();
    bool Step(TStep step) override;
    void ShowSelected() override;

    // Handlers.
    void lsbPhotosClick();
    void filter_PhotosChange();
    void pb_RefreshClick();
    void pb_AddPhotoClick();
    void pb_AddAllPhotosClick();
    void pb_ConvertPhotoClick();
    void pb_ConvertAllPhotosClick();
    void pmiUsePhotosInThisFolderClick();
    void pmiUsePhotosRecursiveInThisFolderClick();
    void pb_StopPhotoSearchingClick();

    QMenu* ProcessAllMenu() const { return ppmProcessAllPhotos; }
    TFolderAction FolderAction() const { return m_folderAction; }
    const QString& ConvertFolder() const { return m_convertFolder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TRecursiveRun;

    // The full paths of the listed files; only the selected ones when asked.
    // The descriptions of the file-type filter in the language; the chosen entry stays.
    void FillFilterBox();
    QStringList ListedPaths(bool selectedOnly) const;
    // Runs work over paths: above the threshold (or always, when asked) with
    // the progress window and its Cancel, otherwise under the busy cursor.
    template <class Work>
    void RunOver(const QStringList& paths, const QString& subject, bool alwaysWindow, Work work);
    QStringList ScanFolderTree();
    template <class Work>
    std::pair<int, qsizetype> RunOverFolderTree(const QString& subject, bool alwaysWindow, Work work);
    bool ChooseConvertFolder(bool explain);
    bool Convert(const QString& path);
    void ui_JPGQualityChanged(int value);

    TControls ui;
    TAlbumPhotoList& m_albumPhotos;
    TPhotoInfoPanel& m_panel;
    QWidget* m_page;
    QMenu* ppmProcessAllPhotos;
    QAction* pmiUsePhotosInThisFolder;
    QAction* pmiUsePhotosRecursiveInThisFolder;

    QString m_filter;
    TFolderAction m_folderAction = NoFolderAction;
    QString m_convertFolder;
};
