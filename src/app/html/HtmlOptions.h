// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The export options of the HTML tab, from the albums to export and the
// folder to write to, through the viewer type and the resize rule that goes
// with it, the caption of the size group, the three quality controls that
// always show one number, to the paths of the originals; all read as a
// generator takes them. The only writer of those controls: the other parts
// of the tab go through the methods below.
#include "export/WebSiteGenerator.h"

#include <QObject>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;
class TLanguageSelector;

class THtmlOptions : public QObject {
    Q_OBJECT
public:
    struct TControls {
        QListWidget* lb_HTMLSelectedAlbums = nullptr;
        QLineEdit* eb_HTMLDirectory = nullptr;
        QRadioButton* rdbNavigateByImage = nullptr;
        QRadioButton* rdbNavigateByImageAndThumbnails = nullptr;
        QCheckBox* chbStartslideShowHTMLPages = nullptr;
        QGroupBox* gb_Size = nullptr;
        QRadioButton* rb_ResizePhotos = nullptr;
        QRadioButton* rb_DontResizePhotosUseScrollBars = nullptr;
        // Photo width and height, thumbnail width and height, thumbnail columns and rows.
        std::array<QComboBox*, 6> Sizes {};
        QLineEdit* eb_title = nullptr;
        QLineEdit* eb_Quality = nullptr;
        QSlider* tb_Quality = nullptr;
        QSpinBox* ud_Quality = nullptr;
        QCheckBox* chbCreateOnlyHTML = nullptr;
        QCheckBox* chbLinkingToOriginalPhotos = nullptr;
        QLineEdit* eb_CommonWebPath = nullptr;
        QLineEdit* eb_CommonLocalPath = nullptr;
    };

    THtmlOptions(const TControls& controls, QObject* parent);

    // The albums to export, as listed.
    QStringList AlbumFiles() const;
    void SetAlbumFiles(const QStringList& files);
    // Adds an album file unless it is listed already (under any spelling of
    // its path); true when it was added.
    bool AddAlbum(const QString& fileName);
    // The album added last becomes the current row.
    void SelectLastAlbum();
    // Removes the current row when it is selected; the row above becomes
    // current. False, removing nothing, when no row is.
    bool RemoveSelectedAlbum();

    QString OutputFolder() const;
    void SetOutputFolder(const QString& folder);

    // 0: the photo-by-photo site, 1: the framed site with thumbnails.
    int ViewerKind() const;
    // Ticks the radio button of the kind, clears the other and applies the
    // resize rule of that kind.
    void SetViewerKind(int kind);
    bool StartSlideShow() const;
    void SetStartSlideShow(bool start);
    bool ResizePhotos() const;
    bool ScrollBars() const;
    // Resizes the photos, or shows them whole with scroll bars.
    void SetResizePhotos(bool resize);

    // The framed site shows its photos in a frame of fixed size, so it allows
    // no scroll bars: without them resizing is forced on.
    void EnableScrollbarOption(bool allowed);
    void UpdateSizeCaption(const TLanguageSelector& texts);

    // The six sizes as their boxes show them; a text a box does not offer
    // leaves that box as it is.
    std::array<QString, 6> SizeTexts() const;
    void SetSizeTexts(const std::array<QString, 6>& texts);
    QString Title() const;
    void SetTitle(const QString& title);

    // The track bar, the up-down and the edit show quality.
    void SetQuality(int quality);
    QString QualityText() const;
    // Applies a quality text from elsewhere (a saved preset): the whole number
    // it starts with, at most 100, 50 when it starts with none; all three
    // controls follow.
    void SetQualityText(const QString& text);

    bool LinkToOriginals() const;
    void SetLinkToOriginals(bool link);
    QString WebPath() const;
    QString LocalPath() const;
    void SetCommonPaths(const QString& webPath, const QString& localPath);

    // Every option as the controls hold them, except the background and the
    // slide-show pictures, which the caller adds.
    TExportOptions Read() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rdbNavigateByImageClick();
    void rdbNavigateByImageAndThumbnailsClick();
    void eb_QualityEdited();
    void tb_QualityChange(int position);
    void ud_QualityClick(int position);
    int IndexOfAlbum(const QString& fileName) const;

    TControls ui;
    // The three quality controls update each other; this keeps them from
    // answering one another's changes.
    bool m_qualitySyncing = false;
};
