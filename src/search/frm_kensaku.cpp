// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/frm_kensaku.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/quoting.h"
#include "core/regions.h"
#include "core/runtime_error.h"
#include "data/country_data.h"
#include "flags/flag_catalogue.h"
#include "rules/detail_maps.h"
#include "rules/marker_layout.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "search/frm_data.h"
#include "search/map_click.h"
#include "search/region_map_buttons.h"
#include "search/search_maps.h"
#include "search/search_panels.h"
#include "ui/button_roles.h"
#include "ui/commit_before_choice.h"
#include "ui/controls.h"
#include "ui/error_guard.h"
#include "ui/fonts.h"
#include "ui/input_method_echo.h"
#include "ui/pictures.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/shape.h"

namespace search {
namespace {

const QString kNoRecord = QStringLiteral("該当するレコードはありません");
const QString kReleaseUpdate = QStringLiteral("データの更新を解除してください！");
const QString kChooseOne = QStringLiteral("詳細表示をしたい国をひとつ選択してください｡");

QLineEdit* entryBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& accessibleName, const QFont& font) {
    auto* box = ui::laidOut(new QLineEdit(parent), name, left, top, width, height);
    box->setFont(font);
    box->setAccessibleName(accessibleName);
    // Qt has no katakana request: the input method keeps the mode the learner chose.
    box->setAttribute(Qt::WA_InputMethodEnabled);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height) {
    return ui::laidOut(new QPushButton(caption, parent), name, left, top, width, height);
}

}  // namespace

frmKensaku::frmKensaku(rules::AppState& state, frmData* detailWindow, QWidget* parent,
                       std::function<bool()> tryActive)
    : QDialog(parent),
      state_(state),
      tryActive_(std::move(tryActive)),
      detailWindow_(detailWindow),
      roles_(new ui::ButtonRoles(this)),
      maps_(std::make_unique<SearchMaps>(this)) {
    setObjectName(QStringLiteral("frmKensaku"));
    setWindowTitle(QStringLiteral("データ検索"));
    setFixedSize(ui::tw(kClientWidth), ui::tw(kClientHeight));
    const QFont bold12 = ui::layoutFont(ui::kPGothic, 12, true);

    Opt1[0] =
        ui::laidOut(new QRadioButton(QStringLiteral("国名"), this), "Opt1(0)", 8295, 765, 900, 315);
    txtKunimei = entryBox(this, "txtKunimei", 9480, 780, 5085, 330, QStringLiteral("国名"), bold12);
    // Widened to the left (13200, 1350 wide rather than 13485, 1065), so that a chosen
    // 首長国連邦 is seen whole; its right edge stays in line with the name box.
    Combo1 = ui::laidOut(new QComboBox(this), "Combo1", 13200, 345, 1350, 300);
    for (const char* entry : {"", "首長国連邦", "民主共和国"})
        Combo1->addItem(QString::fromUtf8(entry));
    Combo1->setCurrentIndex(-1);
    Combo1->setToolTip(QStringLiteral("政体名選択肢が表示されます。"));
    Combo1->setAccessibleName(QStringLiteral("政体名"));
    // Choosing a suffix leaves the focus in the name box, so typing and Enter go on there.
    Combo1->setFocusPolicy(Qt::NoFocus);
    ui::commitBeforeChoice(Combo1);
    lblSeisiki = ui::laidOut(new QLabel(QStringLiteral("正式国名"), this), "lblSeisiki", 9030, 1470,
                             1095, 360);
    txtKuniSeisiki = entryBox(this, "txtKuniSeisiki", 10200, 1410, 4935, 330,
                              QStringLiteral("正式国名"), bold12);
    txtKuniSeisiki->setReadOnly(true);
    lblSeisiki->setBuddy(txtKuniSeisiki);
    Opt1[1] = ui::laidOut(new QRadioButton(QStringLiteral("首都名"), this), "Opt1(1)", 8280, 2250,
                          1155, 315);
    txtSyutomei =
        entryBox(this, "txtSyutomei", 9480, 2250, 5085, 360, QStringLiteral("首都名"), bold12);
    for (QWidget* w : {static_cast<QWidget*>(Opt1[0]), static_cast<QWidget*>(Opt1[1]),
                       static_cast<QWidget*>(lblSeisiki)})
        w->setFont(bold12);
    Opt1[0]->setChecked(true);

    picFlag = ui::laidOut(new QLabel(this), "picFlag", 8850, 3165, 1530, 1050);
    picFlag->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = button(this, "cmdOK", QStringLiteral("実行"), 11310, 4545, 1545, 750);
    cmdOK->setFont(ui::layoutFont(ui::kPGothic, 14.25, true));
    cmdOK->setToolTip(QStringLiteral("Enterでも可"));
    cmdData = button(this, "cmdData", QStringLiteral("詳細データ"), 10852, 5895, 1245, 495);
    cmdReset = button(this, "cmdReset", QStringLiteral("リセット"), 12165, 5895, 1245, 495);
    cmdClose = button(this, "cmdClose", QStringLiteral("モード選択へ"), 13740, 5895, 1245, 495);

    // During a try a click on the map would give the answer away.
    clicks_ = new MapClicks(
        *maps_, [this] { return !tryRuns(); },
        [this](const QString& shortName) { findClicked(shortName); }, this);
    regionButtons_ = new RegionMapButtons(this, [this](int region) { showRegionMap(region); });

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(300);

    QWidget* order[] = {txtKunimei, txtSyutomei, cmdData,  cmdOK,         cmdClose,
                        Opt1[0],    Opt1[1],     cmdReset, txtKuniSeisiki};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    QWidget* last = txtKuniSeisiki;
    for (QPushButton* region : regionButtons_->cmdChizu)
        setTabOrder(std::exchange(last, region), region);

    roles_->setDefault(cmdOK);
    roles_->setCancel(cmdClose);
    txtKunimei->installEventFilter(this);
    txtSyutomei->installEventFilter(this);
    // Under ibus a conversion left uncommitted in one box comes back into the other one, which
    // the option rule has just emptied, when the learner clicks into it.
    auto* echoes = new ui::InputMethodEchoFilter(this);
    echoes->watch(txtKunimei);
    echoes->watch(txtSyutomei);
    for (int i = 0; i < 2; ++i)
        connect(Opt1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Opt1_Click(i);
        });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &frmKensaku::Combo1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmKensaku::cmdOK_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmKensaku::cmdReset_Click);
    connect(cmdData, &QPushButton::clicked, this, &frmKensaku::cmdData_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmKensaku::cmdClose_Click);
    connect(Timer3, &QTimer::timeout, this, &frmKensaku::Timer3_Timer);
}

// Defined here because the header only declares SearchMaps, and unique_ptr needs the complete type
// to delete it.
frmKensaku::~frmKensaku() = default;

void frmKensaku::Form_Load() {
    Timer3->stop();
    ui::guarded(this, [&] {
        if (!state_.db) {
            throw core::RuntimeError(
                core::kErrObjectClosed,
                QStringLiteral("データベースに接続していないため、テーブル「全部」を開けません。"));
        }
        auto fresh = std::make_shared<data::Recordset>();
        fresh->open(*state_.db, data::kAllCountriesQuery);
        state_.rsSearch = fresh;
        clicks_->readNames(*fresh);
    });
    lblSeisiki->hide();
    txtKuniSeisiki->hide();
    for (int r = 0; r < core::kRegionCount; ++r) maps_->region(r).panel->hide();
    maps_->picAmerica2()->hide();
    state_.detailMapShown = false;
    ui::guarded(this, [&] { maps_->addMarkers(rules::MarkerLayout::load(state_.startDir)); });
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)),
                    std::max(0, (ui::screenHeightTwips() - kClientHeight) / 2));
}

// Setting the focus normally selects the name search through the event filter. The explicit check
// covers the case where the box already has the focus and no FocusIn event comes.
void frmKensaku::Form_Activate() {
    txtKunimei->setFocus();
    Opt1[0]->setChecked(true);
}

void frmKensaku::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// Keeps the option in step with the box being used. Entering the other box checks its button,
// which runs Opt1_Click and empties both boxes; entering the box of the current option changes
// nothing, so its text survives. The event itself is passed on.
bool frmKensaku::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtKunimei) Opt1[0]->setChecked(true);
        if (watched == txtSyutomei) Opt1[1]->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Both boxes are emptied so that no text of the other kind of search is left. Setting the focus
// comes back through the event filter, which finds this button already checked, so no further
// toggled signal follows and the round trip ends.
void frmKensaku::Opt1_Click(int index) {
    txtKunimei->clear();
    txtSyutomei->clear();
    (index == 0 ? txtKunimei : txtSyutomei)->setFocus();
}

// The suffix goes at the end of what is typed, wherever the cursor is: "コンゴ" with the third entry
// becomes "コンゴ民主共和国".
void frmKensaku::Combo1_Click(int index) {
    ui::guarded(this, [&] { txtKunimei->setText(txtKunimei->text() + Combo1->itemText(index)); });
}

// The common check before the recordset is used for a search. It throws when the load failed or
// the set was closed, so callers have to run inside a guard.
data::Recordset& frmKensaku::searchSet() const {
    if (!state_.rsSearch || !state_.rsSearch->isOpen()) {
        throw core::RuntimeError(
            core::kErrObjectClosed,
            QStringLiteral("テーブル「全部」が開いていないため、検索できません。"));
    }
    return *state_.rsSearch;
}

int frmKensaku::countryNumber() const {
    const QVariant id = searchSet().field(0);
    bool ok = false;
    const int number = id.toInt(&ok);
    if (!ok) {
        throw core::RuntimeError(
            core::kErrOverflow,
            QStringLiteral("テーブル「全部」の国の番号 (ID2) が数値ではありません: 「%1」")
                .arg(core::quoted(id.toString())));
    }
    return number;
}

void frmKensaku::cmdOK_Click() {
    ui::guarded(this, [&] {
        // The translation lies inside the guard, so the guard sees the replaced text and not the
        // first one.
        try {
            search();
        } catch (const core::RuntimeError& error) {
            // A refused operation is told with this window's own request, not the recordset's text;
            // every other failure reads as in any guarded procedure.
            if (error.number() != core::kErrNotAllowedInContext) throw;
            throw core::RuntimeError(error.number(), kReleaseUpdate);
        }
    });
}

// The typed text is the filter's literal value, whole and as typed: the recordset compares it
// with the field in memory, so no character of it can change what is compared.
void frmKensaku::search() {
    data::Recordset& rs = searchSet();
    const bool byName = Opt1[0]->isChecked();
    if (byName) {
        rs.setFilter(QStringLiteral("国名2"), txtKunimei->text());
    } else {
        rs.setFilter(QStringLiteral("首都"), txtSyutomei->text());
        // The second capital column is tried only when the first has no hit; one hit in the first
        // column is enough to leave the second unread.
        if (rs.recordCount() == 0) {
            rs.clearFilter();
            rs.setFilter(QStringLiteral("首都2"), txtSyutomei->text());
        }
    }
    if (rs.recordCount() == 0) {
        ui::message(this, kNoRecord);
        // With the filter off again, the detail button refuses to open after a search without a
        // hit. The typed text stays for correction.
        rs.clearFilter();
        return;
    }
    // Several matches are not refused here: the record the recordset stands on is the one shown,
    // while cmdData_Click insists on exactly one.
    const int region = core::regionOfTable(rs.field(QStringLiteral("地域")).toString());
    // A record of no known region shows no map; its facts below are still shown.
    if (core::isRegion(region)) showRegion(region);
    // Fills in the name that was not typed. After a search by capital this matters beyond the
    // display, because cmdData_Click passes txtKunimei's text on for the detail window's title.
    if (byName)
        txtSyutomei->setText(rs.field(QStringLiteral("首都")).toString());
    else
        txtKunimei->setText(rs.field(QStringLiteral("国名2")).toString());
    lblSeisiki->show();
    txtKuniSeisiki->show();
    txtKuniSeisiki->setText(rs.field(QStringLiteral("国名")).toString());
    // setText leaves the cursor at the end, which would scroll a long official name out of view at
    // its beginning.
    txtKuniSeisiki->setCursorPosition(0);
    // Started even when no region was drawn; Timer3_Timer does nothing while there is no marker.
    Timer3->start();
    roles_->setDefault(cmdReset);
}

void frmKensaku::showRegion(int region) {
    const SearchPanel& row = searchPanels()[region];
    SearchRegionPanel& p = maps_->region(region);
    // Noted first, so that the reset also clears what a search that failed half-way showed.
    shown_.set(region);
    // Read once for every step below: a number that is none ends the search with one message,
    // instead of one from each procedure that would read it.
    const int index = countryNumber() - 1;
    if (p.detail && region != kAmericaRegion) regionDetail(region, index);
    for (ui::Shape* marker : p.markers) marker->hide();
    ui::setPicture(p.panel, ui::loadDataMap(this, state_.startDir, row.mapLiteral));
    loadCountryIndex(p.panel, region, row.mapLiteral);
    QLabel* inset = maps_->picAmerica2();
    if (region == kAmericaRegion) {
        ui::setPicture(inset, ui::loadDataMap(this, state_.startDir, searchInset().mapLiteral));
        loadCountryIndex(inset, region, searchInset().mapLiteral);
    }
    blinkMarker_ = maps_->marker(region, index);
    ui::moveTo(p.panel, row.left, row.top);
    p.panel->show();
    // Panels that earlier searches showed stay; the one just found lies on top of them.
    p.panel->raise();
    if (region == kAmericaRegion) {
        ui::moveTo(inset, searchInset().left, searchInset().top);
        inset->raise();
    }
    regionFlag(region, index);
    if (region == kAmericaRegion) AmericaDetail(index);
}

void frmKensaku::regionDetail(int region, int index) {
    ui::guarded(this, [&] {
        const QString literal = rules::detailMapLiteral(region, index);
        if (literal.isEmpty()) return;  // no detail map: the picture keeps what it showed
        ui::setPictureResizing(maps_->region(region).detail,
                               ui::loadDataMap(this, state_.startDir, literal));
        state_.detailMapShown = true;
        loadCountryIndex(maps_->region(region).detail, region, literal);
    });
}

void frmKensaku::AmericaDetail(int index) {
    ui::guarded(this, [&] {
        QLabel* inset = maps_->picAmerica2();
        if (rules::isInsetIsland(index)) {
            maps_->marker(kAmericaRegion, index)->show();
            inset->show();
            return;
        }
        const QString literal = rules::detailMapLiteral(kAmericaRegion, index);
        if (!literal.isEmpty()) {
            ui::setPictureResizing(maps_->region(kAmericaRegion).detail,
                                   ui::loadDataMap(this, state_.startDir, literal));
            state_.detailMapShown = true;
            loadCountryIndex(maps_->region(kAmericaRegion).detail, kAmericaRegion, literal);
        }
        inset->hide();
    });
}

void frmKensaku::regionFlag(int region, int index) {
    ui::guarded(this, [&] {
        // Flags count from 1 and markers from 0: country number 12 arrives as index 11 and asks
        // for flag 12.
        const QString literal = flags::flagLiteral(region, index + 1);
        if (literal.isEmpty()) return;  // outside the catalogue: the panel keeps its picture
        ui::setPicture(picFlag, ui::loadDataPicture(state_.startDir, literal));
    });
}

void frmKensaku::loadCountryIndex(QLabel* picture, int region, const QString& literal) {
    ui::guarded(this, [&] {
        if (picture == maps_->picAmerica2())
            clicks_->loadInsetIndex(state_.startDir, literal);
        else if (picture == maps_->region(region).detail)
            clicks_->loadDetailIndex(region, state_.startDir, literal);
        else
            clicks_->loadPanelIndex(region, state_.startDir, literal);
    });
}

void frmKensaku::showRegionMap(int region) {
    ui::guarded(this, [&] {
        if (shown_.any()) reset();
        SearchRegionPanel& p = maps_->region(region);
        shown_.set(region);
        for (ui::Shape* marker : p.markers) marker->hide();
        const SearchPanel& row = searchPanels()[region];
        ui::setPicture(p.panel, ui::loadDataMap(this, state_.startDir, row.mapLiteral));
        loadCountryIndex(p.panel, region, row.mapLiteral);
        ui::moveTo(p.panel, row.left, row.top);
        p.panel->show();
        p.panel->raise();
        // The islands are found on the inset only: it comes with the America map.
        if (region == kAmericaRegion) {
            QLabel* inset = maps_->picAmerica2();
            ui::setPicture(inset, ui::loadDataMap(this, state_.startDir, searchInset().mapLiteral));
            loadCountryIndex(inset, region, searchInset().mapLiteral);
            ui::moveTo(inset, searchInset().left, searchInset().top);
            inset->show();
            inset->raise();
        }
    });
}

void frmKensaku::findClicked(const QString& shortName) {
    if (tryRuns()) return;
    // The name option's click empties both boxes and puts the focus into the name box.
    Opt1[0]->setChecked(true);
    txtKunimei->setFocus();
    txtKunimei->setText(shortName);
    cmdOK_Click();
}

ui::Shape* frmKensaku::blinkMarker() const {
    return blinkMarker_;
}

void frmKensaku::Timer3_Timer() {
    // isHidden() is the marker's own setting, whatever its parents do, so the toggle does not
    // depend on the panel being visible.
    if (blinkMarker_) blinkMarker_->setHidden(!blinkMarker_->isHidden());
}

void frmKensaku::cmdReset_Click() {
    ui::guarded(this, [&] { reset(); });
}

// Clears what every search since the last reset showed, whatever record rsSearch stands on,
// so a search without a hit or an empty table leaves nothing behind and cannot fail here.
void frmKensaku::reset() {
    Timer3->stop();
    for (int r = 0; r < core::kRegionCount; ++r) {
        // Regions not noted since the last reset have nothing to clear.
        if (!shown_.test(r)) continue;
        SearchRegionPanel& p = maps_->region(r);
        for (ui::Shape* marker : p.markers) marker->hide();
        if (p.detail) ui::setPicture(p.detail, QPixmap());
        ui::setPicture(p.panel, QPixmap());
        p.panel->hide();
    }
    ui::setPicture(maps_->picAmerica2(), QPixmap());
    maps_->picAmerica2()->hide();
    state_.detailMapShown = false;
    // Emptied only after the loop above, which reads it to find the panels to clear.
    shown_.reset();
    // Dropping the filter makes the detail button refuse until the next hit. The checks let a
    // reset work even when the load never opened a recordset.
    if (state_.rsSearch && state_.rsSearch->isOpen()) state_.rsSearch->clearFilter();
    blinkMarker_ = nullptr;
    txtKunimei->clear();
    txtSyutomei->clear();
    lblSeisiki->hide();
    txtKuniSeisiki->hide();
    txtKuniSeisiki->clear();
    ui::setPicture(picFlag, QPixmap());
    (Opt1[0]->isChecked() ? txtKunimei : txtSyutomei)->setFocus();
    // Enter starts a search again; the last hit had given it to the reset button.
    roles_->setDefault(cmdOK);
}

void frmKensaku::cmdData_Click() {
    bool opened = false;
    ui::guarded(this, [&] {
        // The order of the tests counts: the filter and the number of records are asked only of a
        // recordset that exists and is open.
        data::Recordset* rs = state_.rsSearch.get();
        // Only a country that a search found and shows: the whole table or several matches
        // are no choice of one.
        if (!rs || !rs->isOpen() || !rs->isFiltered() || rs->recordCount() != 1) {
            ui::message(this, kChooseOne);
            return;
        }
        frmData& details = frmData::loaded(detailWindow_);
        // Set after loaded() has passed, so a missing detail window leaves the focus where it is.
        // Set before the modal call, so the focus returns to the name box even if opening fails
        // later.
        opened = true;
        details.openForSearch(rs, txtKunimei->text());
    });
    // The detail window has closed: this window is the active one again.
    if (opened) Form_Activate();
}

// Clears and unloads before hiding. The Form_Unload() that the opener calls afterwards then
// returns at once.
void frmKensaku::cmdClose_Click() {
    cmdReset_Click();
    Form_Unload();
    hide();
}

// Skips the base version, so that Escape also goes through the reset and unload steps.
void frmKensaku::reject() {
    cmdClose_Click();
}

void frmKensaku::Form_Unload() {
    if (unloaded_) return;
    // Set before the steps and not cleared again, so one window object serves one opening.
    unloaded_ = true;
    cmdReset_Click();
    blinkMarker_ = nullptr;
    Timer3->stop();
    // The recordset stays in the shared state after this window is gone, so it is left without the
    // search's filter.
    ui::guarded(this, [&] {
        if (state_.rsSearch && state_.rsSearch->isOpen()) state_.rsSearch->clearFilter();
    });
}

}  // namespace search
