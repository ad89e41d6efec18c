// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/small_windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/legal_notice.h"
#include "ui/button_roles.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/screen.h"

namespace app {
namespace {

// The project's version (CMake's project(VERSION)), as the labels show it.
const QString kVersionText = QStringLiteral("Ver " TERRAVIA_VERSION);

// バージョン情報's own contents fill 3015 twips; the legal notice is laid out below them, as
// high as its lines.
constexpr int kAboutContentsHeight = 3015;

QLabel* pictureLabel(QWidget* parent, const char* name, const QString& resource, int left, int top,
                     int size) {
    auto* label = ui::laidOut(new QLabel(parent), name, left, top, size, size);
    label->setPixmap(ui::storedPicture(resource));  // an absent picture stays empty
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

frmSplashworld::frmSplashworld() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplashworld"));
    // Frameless, so the caption is never drawn; the name tells the window apart in the window
    // system's lists, which show the program's name "Terravia" for an empty one.
    setWindowTitle(QStringLiteral("テラヴィア"));
    setFixedSize(ui::tw(6060), ui::tw(3555));
    ui::setBackground(this, kProductOrange);

    imgPlane2 = pictureLabel(this, "imgPlane2", QStringLiteral(":/pictures/splash_plane1.png"), 360,
                             300, 720);
    Image1 = pictureLabel(this, "Image1", QStringLiteral(":/pictures/splash_plane2.png"), 4980,
                          2520, 720);
    lblProductName = ui::laidOut(new QLabel(QStringLiteral("テラヴィア"), this), "lblProductName",
                                 600, 1080, 4860, 900);
    lblProductName->setFont(ui::layoutFont(ui::kMincho, 28, true));
    lblProductName->setAlignment(Qt::AlignCenter);
    lblVersion = ui::laidOut(new QLabel(kVersionText, this), "lblVersion", 2430, 2160, 1200, 360);
    lblVersion->setFont(ui::layoutFont(QStringLiteral("Arial"), 12));
    lblVersion->setAlignment(Qt::AlignCenter);
}

void frmSplashworld::Form_Load() {
    // Without a frame the widget's own width is the whole window's width, so it is centred
    // directly; the framed windows below use windowWidthTwips instead.
    ui::placeWindow(this, ui::centredLeftTwips(ui::toTwips(width())), 1200);
}

frmAboutWorld::frmAboutWorld(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      roles_(new ui::ButtonRoles(this)) {
    setObjectName(QStringLiteral("frmAboutWorld"));
    setFixedWidth(ui::tw(5730));
    ui::setBackground(this, kProductOrange);

    picIcon =
        pictureLabel(this, "picIcon", QStringLiteral(":/pictures/about_icon.png"), 240, 240, 540);
    lblTitle = ui::laidOut(new QLabel(QStringLiteral("テラヴィア"), this), "lblTitle", 1050, 240,
                           4200, 720);
    lblTitle->setFont(ui::layoutFont(ui::kMincho, 24, true));
    Label1 = ui::laidOut(new QLabel(kVersionText, this), "Label1", 1050, 1080, 3000, 360);
    Label1->setFont(ui::layoutFont(ui::kPGothic, 11));

    // A white and a grey line one pixel apart make the etched separator.
    auto* line0 = ui::laidOut(new QFrame(this), "Line1(0)", 120, 1845, 5490, 15);
    auto* line1 = ui::laidOut(new QFrame(this), "Line1(1)", 120, 1860, 5490, 15);
    line0->setStyleSheet(QStringLiteral("background: #808080;"));
    line1->setStyleSheet(QStringLiteral("background: #ffffff;"));

    cmdOK =
        ui::laidOut(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 4245, 2400, 1260, 420);
    roles_->setDefault(cmdOK);
    roles_->setCancel(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmAboutWorld::cmdOK_Click);

    // The GNU GPL asks an interactive program to show its copyright, that it comes without
    // warranty and where its licence is; the licences of the bundled data follow.
    auto* line2 =
        ui::laidOut(new QFrame(this), "lineLicence", 120, kAboutContentsHeight - 60, 5490, 15);
    line2->setStyleSheet(QStringLiteral("background: #808080;"));
    lblLicence =
        ui::laidOut(new QLabel(this), "lblLicence", 240, kAboutContentsHeight + 60, 5250, 0);
    lblLicence->setFont(ui::layoutFont(ui::kPGothic, 9));
    lblLicence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The window is made at start but seldom opened: its notice, many lines of Japanese, is laid
// out (and the window given its height) only when it is first shown.
void frmAboutWorld::setVisible(bool visible) {
    if (visible && lblLicence->text().isEmpty()) {
        lblLicence->setText(kCopyrightLine + QLatin1Char('\n') + kLicenceNotice +
                            QLatin1Char('\n') + kLicenceWhere + QStringLiteral("\n\n") +
                            kDataLicences);
        lblLicence->setFixedHeight(lblLicence->sizeHint().height());
        setFixedHeight(lblLicence->geometry().bottom() + 1 + ui::tw(180));
    }
    QDialog::setVisible(visible);
}

void frmAboutWorld::Form_Load() {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)) + 100, 2300);
}

void frmAboutWorld::cmdOK_Click() {
    // Hidden, not destroyed: the main window keeps a pointer to this instance and opens it again
    // from its menu.
    hide();
}

void frmAboutWorld::reject() {
    cmdOK_Click();
}

// No close box is requested, as the notice is not for the user to dismiss. It has no parent, so
// whoever creates it must delete it, as the main window's shutdown does.
frmWait::frmWait() : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmWait"));
    // An empty caption would show as "Terravia" in the frame; the notice says what it is.
    setWindowTitle(QStringLiteral("終了中"));
    setFixedSize(ui::tw(6165), ui::tw(735));
    // The label covers the whole 6165 by 735 area, so centring its text centres it in the window.
    Label1 =
        ui::laidOut(new QLabel(QStringLiteral("終了しています。　　しばらくお待ちください!"), this),
                    "Label1", 0, 0, 6165, 735);
    Label1->setFont(ui::layoutFont(ui::kPGothic, 14, true));
    Label1->setAlignment(Qt::AlignCenter);
}

void frmWait::Form_Load() {
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)), 7800);
}

}  // namespace app
