/*
 * Shows the printer, meshes, supports and job of the script side, and turns clicks into script
 * calls. Most buttons go through run, which locks the panel, makes the call and then has refresh
 * read the whole state back, so the widgets hold no truth of their own. From refresh, a new job
 * passes through showJob to the slider and on through showLayer to the pictures and the plate
 * view. A change to the document discards the job at once and queues one later refresh.
 */
#include "Layerdesk/Shell/SidePanel.h"

#include "Hub/Runtime.h"
#include "Layerdesk/Shell/LayerPreview.h"
#include "Panes/Application.h"
#include "Panes/PlateView.h"
#include "Panes/ToolpathPreview.h"
#include "Panes/Translator.h"
#include "Prepare/Scripting/Exposure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zoQ {
namespace {

constexpr double kQuarterTurn = M_PI / 2; // rad
constexpr int kNarrowest = 280;           // px
constexpr int kWidest = 340;              // px

// The state as a value to look up by key. A result that is neither a dictionary nor an array
// becomes a value around a null reference instead of being converted.
zoPLST::ConstValue panelState()
{
    const zoRFL::Value state = callRegistry("zo.panel.state");
    return zoPLST::ConstValue(zoRFL::Reader(*state.stack()).isDictionary() ||
                                      zoRFL::Reader(*state.stack()).isArray()
                                  ? state.as<hy::Reference<zoPLST::Item>>()
                                  : hy::Reference<zoPLST::Item>());
}

// Made without a parent; the layout it is added to gives it one when that layout is set on a
// widget.
QPushButton* button(const char* key, const char* name)
{
    auto* pushButton = new QPushButton(tr(key));
    pushButton->setObjectName(name);
    return pushButton;
}

QGroupBox* group(const char* key, QLayout* layout)
{
    auto* box = new QGroupBox(tr(key));
    box->setLayout(layout);
    return box;
}

} // namespace

// The widgets are made without parents and are owned by the panel only once buildRows has placed
// them, so a widget added to this list must also be put into a row there.
SidePanel::SidePanel(Application& application, PlateView& view, QWidget* parent)
    : QWidget(parent), m_application(application), m_view(view), m_printer(new QComboBox),
      m_setup(new QLabel), m_meshes(new QListWidget), m_supportKind(new QComboBox),
      m_scale(new QDoubleSpinBox), m_estimates(new QLabel), m_layers(new LayerPreview),
      m_layerSlider(new QSlider(Qt::Horizontal)), m_layerLabel(new QLabel),
      m_showToolpaths(new QCheckBox(tr("VELDTQT_PANEL_SHOW_TOOLPATHS"))),
      m_saveJob(button("VELDTQT_PANEL_SAVE_JOB", "SaveJob"))
{
    setObjectName("SidePanel");
    // Must come before the widths, since minimumSizeHint is computed from the rows.
    buildRows();
    // Never narrower than its rows in the user's font, which the scroller cannot show otherwise.
    setMinimumWidth(std::max(kNarrowest, minimumSizeHint().width()));
    // Keeps the maximum from falling below the minimum. Rows that need 250 px allow 280 to 340;
    // rows that need 400 px fix the panel at 400.
    setMaximumWidth(std::max(kWidest, minimumWidth()));
    // A change to the scene or the setup makes the job out of date; the panel follows later, once
    // the change has ended.
    application.runtime().document().sigChanged.addCallback(m_client,
                                                            [this] { onDocumentChanged(); });
}

void SidePanel::buildRows()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);

    auto* printerRows = new QVBoxLayout;
    m_printer->setObjectName("Printer");
    printerRows->addWidget(m_printer);
    m_setup->setWordWrap(true);
    printerRows->addWidget(m_setup);
    QPushButton* profiles = button("VELDTQT_PANEL_PROFILES", "Profiles");
    printerRows->addWidget(profiles);
    column->addWidget(group("VELDTQT_PANEL_PRINTER", printerRows));

    auto* meshRows = new QGridLayout;
    m_meshes->setObjectName("Meshes");
    m_meshes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_meshes->setMinimumHeight(90);
    meshRows->addWidget(m_meshes, 0, 0, 1, 3);
    QPushButton* rotateX = button("VELDTQT_PANEL_ROTATE_X", "RotateX");
    QPushButton* rotateY = button("VELDTQT_PANEL_ROTATE_Y", "RotateY");
    QPushButton* rotateZ = button("VELDTQT_PANEL_ROTATE_Z", "RotateZ");
    meshRows->addWidget(rotateX, 1, 0);
    meshRows->addWidget(rotateY, 1, 1);
    meshRows->addWidget(rotateZ, 1, 2);
    m_scale->setObjectName("ScaleFactor");
    // The lower end is the smallest step that two decimals can show, so a factor of zero or below
    // cannot be entered.
    m_scale->setRange(0.01, 100);
    m_scale->setDecimals(2);
    m_scale->setValue(1);
    m_scale->setSingleStep(0.1);
    QPushButton* scale = button("VELDTQT_PANEL_SCALE", "Scale");
    meshRows->addWidget(m_scale, 2, 0);
    meshRows->addWidget(scale, 2, 1);
    QPushButton* remove = button("VELDTQT_PANEL_DELETE", "Delete");
    meshRows->addWidget(remove, 2, 2);
    QPushButton* duplicate = button("VELDTQT_DUPLICATE", "Duplicate");
    QPushButton* pack = button("VELDTQT_PANEL_PACK", "Pack");
    QPushButton* repair = button("VELDTQT_PANEL_REPAIR", "Repair");
    meshRows->addWidget(duplicate, 3, 0);
    meshRows->addWidget(pack, 3, 1);
    meshRows->addWidget(repair, 3, 2);
    column->addWidget(group("VELDTQT_PANEL_MESHES", meshRows));

    auto* supportRows = new QHBoxLayout;
    m_supportKind->setObjectName("SupportKind");
    // The second argument is the word the scripts get; the first is translated and only for
    // display.
    m_supportKind->addItem(tr("VELDTQT_PANEL_SUPPORTS_TREE"), "tree");
    m_supportKind->addItem(tr("VELDTQT_PANEL_SUPPORTS_POSTS"), "posts");
    supportRows->addWidget(m_supportKind);
    QPushButton* addSupports = button("VELDTQT_PANEL_ADD_SUPPORTS", "AddSupports");
    QPushButton* removeSupports = button("VELDTQT_PANEL_REMOVE_SUPPORTS", "RemoveSupports");
    supportRows->addWidget(addSupports);
    supportRows->addWidget(removeSupports);
    column->addWidget(group("VELDTQT_PANEL_SUPPORTS", supportRows));

    auto* jobRows = new QVBoxLayout;
    QPushButton* slice = button("VELDTQT_PANEL_SLICE", "Slice");
    jobRows->addWidget(slice);
    // Short lines of their own, unwrapped: the job's rows then shrink to what they need at least.
    m_estimates->setObjectName("Estimates");
    jobRows->addWidget(m_estimates);
    jobRows->addWidget(m_layers, 1);
    // Only a resin job's layers are pictures here; without one, the slider stays at the foot.
    m_layers->hide();
    jobRows->addStretch();
    m_layerSlider->setObjectName("LayerSlider");
    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(m_layerSlider, 1);
    m_layerLabel->setObjectName("LayerLabel");
    m_layerLabel->setMinimumWidth(70);
    layerRow->addWidget(m_layerLabel);
    jobRows->addLayout(layerRow);
    m_showToolpaths->setObjectName("ShowToolpaths");
    m_showToolpaths->setChecked(true);
    m_showToolpaths->setVisible(false);
    jobRows->addWidget(m_showToolpaths);
    jobRows->addWidget(m_saveJob);
    column->addWidget(group("VELDTQT_PANEL_JOB", jobRows), 1);

    // The connections come after the initial values above, so building the panel calls no handler.
    // activated fires for a choice by the user only; with currentIndexChanged, the index set in
    // refresh would send the printer back to the scripts as a new command.
    connect(m_printer, qOverload<int>(&QComboBox::activated), this, &SidePanel::onPrinterChosen);
    connect(profiles, &QPushButton::clicked, this, [this] { runSimple("zo.panel.editProfiles"); });
    connect(m_meshes, &QListWidget::itemSelectionChanged, this, &SidePanel::onSelectionChanged);
    // One handler for the three axes. The axis is captured by an initialiser because a structured
    // binding cannot be captured by name in C++17; it points to a literal and so stays valid.
    for (const auto& [rotate, axis] : {std::pair{rotateX, "x"}, {rotateY, "y"}, {rotateZ, "z"}}) {
        connect(rotate, &QPushButton::clicked, this, [this, axis = axis] {
            run("zo.panel.rotate", [axis] { callRegistry("zo.panel.rotate", axis, kQuarterTurn); });
        });
    }
    connect(scale, &QPushButton::clicked, this, [this] {
        const double factor = m_scale->value();
        run("zo.panel.scale", [factor] { callRegistry("zo.panel.scale", factor); });
    });
    connect(remove, &QPushButton::clicked, this, [this] { runSimple("zo.panel.remove"); });
    connect(duplicate, &QPushButton::clicked, this, [this] {
        run("zo.invokeTool", [] { callRegistry("zo.invokeTool", "DuplicateAction"); });
    });
    connect(pack, &QPushButton::clicked, this, [this] {
        run("zo.invokeTool", [] { callRegistry("zo.invokeTool", "PackBedAction"); });
    });
    connect(repair, &QPushButton::clicked, this, [this] { runSimple("zo.panel.repair"); });
    connect(addSupports, &QPushButton::clicked, this, [this] {
        // Takes the stored word, "tree" or "posts", and not the translated text. It is copied into
        // the call below.
        const std::string kind = m_supportKind->currentData().toString().toStdString();
        run("zo.panel.addSupports", [kind] { callRegistry("zo.panel.addSupports", kind); });
    });
    connect(removeSupports, &QPushButton::clicked, this,
            [this] { runSimple("zo.panel.removeSupports"); });
    connect(slice, &QPushButton::clicked, this, [this] { runSimple("zo.panel.slice"); });
    // Fires for the user's dragging and for a setValue in showJob alike, so both end in showLayer.
    connect(m_layerSlider, &QSlider::valueChanged, this, &SidePanel::showLayer);
    connect(m_showToolpaths, &QCheckBox::toggled, this,
            [this] { showLayer(m_layerSlider->value()); });
    connect(m_saveJob, &QPushButton::clicked, this, [this] { runSimple("zo.panel.saveJob"); });
}

// Runs one script command with the panel locked and gives true if it went through. The panel is
// unlocked and read anew after a failure too, since the command may have changed part of the state
// before it failed.
bool SidePanel::run(const char* /*function*/, const std::function<void()>& call)
{
    // One command at a time: the panel stays as it is while a command waits for its task.
    setEnabled(false);
    // The command context ends with this inner function, before refresh opens its passive one.
    const bool ok = m_application.guarded([&] {
        const Context context(m_application, ContextMode::Command);
        call();
    });
    setEnabled(true);
    refresh();
    return ok;
}

void SidePanel::runSimple(const char* function)
{
    run(function, [function] { callRegistry(function); });
}

void SidePanel::onPrinterChosen(int index)
{
    const std::string id = m_printer->itemData(index).toString().toStdString();
    run("zo.panel.setPrinter", [id] { callRegistry("zo.panel.setPrinter", id); });
}

void SidePanel::onSelectionChanged()
{
    // Clearing and refilling the list in refresh also fires this signal. Without the check, the
    // half-filled list would be sent to the scripts as the user's selection.
    if (m_refreshing)
        return;
    std::vector<double> indices;
    // A row number is the mesh's position in the state, as refresh adds one item per mesh in
    // order. With the first and third rows selected, the scripts get 0 and 2; with none selected,
    // an empty list.
    for (int row = 0; row < m_meshes->count(); ++row) {
        if (m_meshes->item(row)->isSelected())
            indices.push_back(row);
    }
    // Does not go through run: that would lock the panel and rebuild the list while the user is
    // still selecting in it.
    m_application.guarded([&] {
        const Context context(m_application, ContextMode::Command);
        callRegistry("zo.panel.select", indices);
    });
    Q_EMIT refreshed();
}

void SidePanel::onDocumentChanged()
{
    // At once: a job made after this change must not be discarded by it later.
    m_application.guarded([] { callRegistry("zo.panel.discardJob"); });
    // A refresh is already queued and will see this change too. Ten changes in one command discard
    // the job ten times but read the panel once.
    if (m_changed)
        return;
    m_changed = true;
    // A delay of zero runs the function when control is back in the event loop. Passing the panel
    // as context drops the call if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a change made during it queues another one.
        m_changed = false;
        refresh();
    });
}

int SidePanel::heightForWidth(int width) const
{
    // The least height and not the preferred one, as the estimates and the layer picture can give
    // way.
    return layout()->minimumHeightForWidth(width);
}

void SidePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

// Reads the state from the scripts and rebuilds what the panel shows. The flag set here mutes
// onSelectionChanged for the duration.
void SidePanel::refresh()
{
    m_refreshing = true;
    m_application.guarded([this] {
        const Context context(m_application, ContextMode::Passive);
        // The printers are read once and then kept. An empty list is asked for again at the next
        // refresh.
        if (m_printer->count() == 0) {
            const zoRFL::Value printers = callRegistry("zo.panel.printers");
            const zoPLST::ConstValue list(printers.as<hy::Reference<zoPLST::Item>>());
            for (size_t i = 0; i < list.size(); ++i)
                m_printer->addItem(asQString(list[i]["name"].asString()),
                                   asQString(list[i]["id"].asString()));
        }
        const zoPLST::ConstValue state = panelState();
        // An unknown id gives index -1, which leaves the box without a choice.
        m_printer->setCurrentIndex(m_printer->findData(asQString(state["printer"].asString())));
        m_setup->setText(tr("VELDTQT_PANEL_PROFILE_MATERIAL")
                             .replace("{1}", asQString(state["profile"].asString()))
                             .replace("{2}", asQString(state["material"].asString())));

        const zoPLST::ConstValue meshes = state["meshes"];
        m_meshes->clear();
        for (size_t i = 0; i < meshes.size(); ++i) {
            const zoPLST::ConstValue mesh = meshes[i];
            QString text = asQString(mesh["name"].asString());
            QStringList notes;
            if (!mesh["fits"].asBool())
                notes << tr("VELDTQT_PANEL_DOES_NOT_FIT");
            if (mesh["needsRepair"].asBool())
                notes << tr("VELDTQT_PANEL_NEEDS_REPAIR");
            if (mesh["hasSupports"].asBool())
                notes << tr("VELDTQT_PANEL_HAS_SUPPORTS");
            // With 3 of 40 points unsupported, the note gets 3 for {1} and 40 for {2}; with none
            // there is no note.
            const int unsupported = mesh["unsupportedPoints"].asInt();
            if (unsupported > 0)
                notes << tr("VELDTQT_PANEL_UNSUPPORTED_POINTS")
                             .replace("{1}", QString::number(unsupported))
                             .replace("{2}", QString::number(mesh["supportPoints"].asInt()));
            if (!notes.isEmpty())
                text += "  (" + notes.join(", ") + ")";
            auto* item = new QListWidgetItem(text, m_meshes);
            item->setToolTip(text);
            // Red marks what needs attention. Having supports is a note too but does not colour
            // the row.
            if (!mesh["fits"].asBool() || mesh["needsRepair"].asBool() || unsupported > 0)
                item->setForeground(QColor(200, 40, 30));
            // An item can be selected only once it is in a list, which the constructor above has
            // seen to by taking m_meshes as parent.
            item->setSelected(mesh["selected"].asBool());
        }

        const zoPLST::ConstValue job = state["job"];
        if (!job.exists()) {
            showJob(false, {}, false);
            m_estimates->setText(tr("VELDTQT_PANEL_NO_JOB"));
        } else {
            showJob(true, asQString(job["output"].asString()), job["isResin"].asBool());
            m_estimates->setText(tr("VELDTQT_PANEL_ESTIMATES")
                                     .replace("{1}", asQString(job["layers"].asString()))
                                     .replace("{2}", asQString(job["time"].asString()))
                                     .replace("{3}", asQString(job["material"].asString())));
        }
    });
    // Reset outside the guarded part, so that a failure caught there does not leave the selection
    // handler muted.
    m_refreshing = false;
    Q_EMIT refreshed();
}

// Takes over a new job, or its absence. An unchanged output keeps the loaded preview and the
// slider's position, which matters because refresh runs after each command.
void SidePanel::showJob(bool hasJob, const QString& output, bool isResin)
{
    m_saveJob->setEnabled(hasJob);
    // The second test tells "no job" from a job whose output is empty, because m_jobOutput is
    // empty in both cases. Without a job before and now, the texts match and false equals false,
    // so nothing is done.
    if (output == m_jobOutput && hasJob == !m_jobOutput.isEmpty())
        return;
    m_jobOutput = hasJob ? output : QString();
    m_toolpaths = nullptr;
    m_resinLayerHeight = 0;
    // The value is held here for as long as the job pointer taken from it is in use.
    const zoRFL::Value found = hasJob ? callRegistry("zo.panel.job") : zoRFL::Value();
    if (const zoPRP::Job* job = found ? found.as<zoPRP::Job*>() : nullptr) {
        if (job->preview)
            m_toolpaths = std::make_shared<ToolpathPreview>(*job->preview, job->previewEnds);
        // Zero means that showLayer sets no height mark, as for a filament job or no job.
        m_resinLayerHeight = job->isResin ? job->layerHeight : 0;
    }
    // A resin layer is a picture; a filament job's toolpaths are shown in the view.
    m_layers->setFolder(isResin ? m_jobOutput : QString());
    m_layers->setVisible(isResin && hasJob);
    m_showToolpaths->setVisible(bool(m_toolpaths));
    // Toolpaths have precedence; otherwise the count is that of the pictures in the folder set
    // above, which must therefore come first.
    const int count = m_toolpaths ? m_toolpaths->numLayers() : m_layers->layerCount();
    // Set before the range and the value, because both can fire showLayer, which reads the enabled
    // state.
    m_layerSlider->setEnabled(count > 0);
    // Layers count from 0: 120 layers give 0 to 119. No layers give 0 to 0, with the slider
    // disabled.
    m_layerSlider->setRange(0, std::max(0, count - 1));
    // The top of the print first: the whole of it, and then each layer by stepping down.
    const int first = m_toolpaths ? count - 1 : 0;
    // Setting a slider to the value it already has fires no signal. When the old and the new job
    // both stand at layer 119, the new one would not be drawn without this direct call.
    if (m_layerSlider->value() == first)
        showLayer(first);
    else
        m_layerSlider->setValue(first);
}

void SidePanel::showLayer(int layer)
{
    m_layers->showLayer(layer);
    // A disabled slider means no layers. Its range of 0 to 0 would otherwise count as one.
    const int count = m_layerSlider->isEnabled() ? m_layerSlider->maximum() + 1 : 0;
    // Shown counting from 1: layer 0 of 120 reads "1 / 120".
    m_layerLabel->setText(count > 0 ? QString("%1 / %2").arg(layer + 1).arg(count) : QString());
    PlateView::JobLayer shown;
    shown.toolpaths = m_toolpaths;
    shown.layer = layer;
    shown.toolpathsShown = m_showToolpaths->isChecked();
    // The mark is the height of the layer's upper side: layer 9 at a layer height of 0.05 gives 10
    // * 0.05 = 0.5.
    if (m_resinLayerHeight > 0 && count > 0)
        shown.mark = (layer + 1) * m_resinLayerHeight;
    // Sent without a job too, with null toolpaths, so that the view does not keep those of the job
    // before.
    m_view.showJobLayer(std::move(shown));
}

} // namespace zoQ
