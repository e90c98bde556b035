// The plate view in a window of its own: what it shows comes from the scene's draws through the
// render graph, and what a click picks from the scene's hit test.
#include "Panes/PlateView.h"

#include "Hub/Runtime.h"
#include "Panes/Application.h"
#include "Panes/ToolpathPreview.h"
#include "Panes/ViewScene.h"
#include "Prepare/Jobs/Job.h"
#include "Scene/Attributes/Transform.h"
#include "Sceneview/Animation/AttributeWatcher.h"
#include "Sceneview/Animation/Interval.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Support/Meshes.h"
#include "Support/ShippedSetups.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kBackground = 64; // the render graph's clear colour, 0.25 in each channel

struct Pick {
    zoDMD::Object* object;
    bool adding;
};

class ViewApp : public zoQ::Application {
public:
    explicit ViewApp(const QString& sessionFile)
        : Application("PanesTest", {std::string(), sessionFile, {}})
    {}

    std::function<void()> work;
    // What the document holds before the view is first drawn.
    std::function<void()> beforeShow = [] {};
    std::set<zoDMD::Object*> selected;
    std::vector<Pick> picks;
    std::unique_ptr<zoQ::PlateView> view;
    zoQ::GLWidget* widget = nullptr;

    bool onCreateUI() override
    {
        m_window = new QWidget;
        QSurfaceFormat format;
        format.setDepthBufferSize(24);
        widget = new zoQ::GLWidget(*this, *this, format, nullptr, m_window);
        (new QVBoxLayout(m_window))->addWidget(widget);
        m_window->resize(480, 360);

        zoQ::PlateView::Hooks hooks;
        hooks.isSelected = [this](zoDMD::Object* object) { return selected.count(object) > 0; };
        hooks.picked = [this](zoDMD::Object* object, bool adding) {
            picks.push_back({object, adding});
        };
        view = std::make_unique<zoQ::PlateView>(*widget, runtime().document(), hooks);
        beforeShow();
        setMainWidget(m_window);
        m_window->show();
        return true;
    }
    void onInit() override
    {
        QTimer::singleShot(0, [this] {
            work();
            requestExit();
        });
    }
    void onExit() override { m_window->close(); }
    void onDestroyUI() override
    {
        view.reset();
        delete m_window;
    }

private:
    QWidget* m_window = nullptr;
};

class PlateViewTest : public testing::Test {
protected:
    void run(ViewApp& app)
    {
        std::string name = "PanesTests";
        char* argv[] = {name.data(), nullptr};
        ASSERT_EQ(app.exec(1, argv), EXIT_SUCCESS);
    }

    QString sessionFile() const { return m_folder.filePath("Session.json"); }

private:
    QTemporaryDir m_folder;
};

// A box on the plate, and the view fitted to it.
zoDMD::Object* addBox(ViewApp& app, const hyLinear::Point& min, const hyLinear::Point& max)
{
    zoDMD::Object* box = app.runtime().document().addMesh("box", meshes::box(min, max));
    app.view->fit({{min, max}});
    return box;
}

// Where a point of the world shows in the view, in logical pixels.
QPoint shownAt(ViewApp& app, const hyLinear::Point& point)
{
    hyLinear::Point2 pixel;
    EXPECT_TRUE(app.runtime().document().camera().get().project(point, pixel));
    return {int(std::lround(pixel.x)), int(std::lround(pixel.y))};
}

QRgb pixelOf(const QImage& image, QPoint at)
{
    return image.pixel(at);
}

// Lets the view's recognisers decide, on their own timers.
void settle(int ms = 500)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The strongest green near the point, and how much it stands above the other two channels.
struct Green {
    int level = 0;
    int lead = -255;
};

Green greenNear(const QImage& image, QPoint at, int reach)
{
    Green found;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QRgb pixel = image.pixel(at + QPoint(dx, dy));
            const int lead = qGreen(pixel) - std::max(qRed(pixel), qBlue(pixel));
            if (lead > found.lead)
                found = {qGreen(pixel), lead};
        }
    }
    return found;
}

void click(QWidget* view, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(view, &event);
    }
    settle();
}

TEST_F(PlateViewTest, TheSceneIsRenderedThroughTheDrawSystemAndShowsTheSelection)
{
    ViewApp app(sessionFile());
    QRgb sky = 0, plain = 0, chosen = 0;
    bool meshDrawn = false, published = false;
    hy::Reference<hyImage::Image> thumbnail;
    app.work = [&] {
        zoDMD::Object* box = addBox(app, {-1, -1, 0}, {1, 1, 2});
        app.widget->grabFramebuffer();
        const QPoint top = shownAt(app, {0, 0, 2});
        plain = pixelOf(app.widget->grabFramebuffer(), top);
        sky = pixelOf(app.widget->grabFramebuffer(), {3, 3});

        zoQ::ViewScene* scene = app.view->scene();
        ASSERT_TRUE(scene);
        published = zoSupport::ci().find<zoDMG::DocumentDraw>() == &scene->documentDraw() &&
                    zoSupport::ci().find<zoDMG::SelectionSet>() == &scene->selection() &&
                    zoSupport::ci().find<zoDMG::CandidateSet>() == &scene->candidates();
        meshDrawn = dynamic_cast<zoDMG::VDTMeshDraw*>(scene->documentDraw().getDraw(box));

        app.selected.insert(box);
        app.view->update();
        chosen = pixelOf(app.widget->grabFramebuffer(), top);
        thumbnail = app.widget->renderImage(96, 48);
    };
    run(app);

    EXPECT_TRUE(published);
    EXPECT_TRUE(meshDrawn);
    EXPECT_NEAR(qRed(sky), kBackground, 3);
    EXPECT_NEAR(qBlue(sky), kBackground, 3);
    // The filament look is a light, nearly neutral grey; the selection's is blue.
    EXPECT_GT(qRed(plain), kBackground + 40);
    EXPECT_NEAR(qRed(plain), qBlue(plain), 20);
    EXPECT_GT(qBlue(chosen), qRed(chosen) + 60);

    // Offscreen, at the thumbnail's own shape, the box is in the middle.
    ASSERT_TRUE(thumbnail);
    ASSERT_EQ(thumbnail->width(), 96);
    ASSERT_EQ(thumbnail->height(), 48);
    const auto& picture = static_cast<const hyImage::TypedImage<hyImage::Byte4>&>(*thumbnail);
    EXPECT_GT(picture.at(48, 24).b, picture.at(48, 24).r + 40);
    EXPECT_NEAR(picture.at(1, 1).r, kBackground, 3);
    // Nothing of the scene stays published once the view has gone.
    EXPECT_EQ(zoSupport::ci().find<zoDMG::DocumentDraw>(), nullptr);
    EXPECT_EQ(zoSupport::ci().find<zoGR::DrawSystem>(), nullptr);
}

TEST_F(PlateViewTest, AClickPicksWhatTheHitTestFindsWhereTheMeshIsNow)
{
    ViewApp app(sessionFile());
    zoDMD::Object *box = nullptr, *moved = nullptr;
    zoDMD::Object *atOldPlace = nullptr, *atNewPlace = nullptr;
    app.work = [&] {
        box = addBox(app, {-1, -1, 0}, {1, 1, 2});
        app.widget->grabFramebuffer();
        const QPoint centre = shownAt(app, {0, 0, 2});
        click(app.widget, centre);
        click(app.widget, {3, 3});
        click(app.widget, centre, Qt::ControlModifier);

        // Taken away and placed elsewhere, with no frame drawn since: the test sees the new
        // place all the same.
        zoDMD::Document& document = app.runtime().document();
        document.removeObject(box);
        hyLinear::AffineMatrix aside;
        aside.translate(2.2, 0, 0);
        moved = document.addMesh("box", meshes::box({-1, -1, 0}, {1, 1, 2}), aside);
        atOldPlace = app.view->objectAt(centre);
        atNewPlace = app.view->objectAt(shownAt(app, {2.2, 0, 2}));
    };
    run(app);

    ASSERT_EQ(app.picks.size(), 3u);
    EXPECT_EQ(app.picks[0].object, box);
    EXPECT_FALSE(app.picks[0].adding);
    EXPECT_EQ(app.picks[1].object, nullptr);
    EXPECT_EQ(app.picks[2].object, box);
    EXPECT_TRUE(app.picks[2].adding);
    EXPECT_EQ(atOldPlace, nullptr);
    EXPECT_EQ(atNewPlace, moved);
}

} // namespace

TEST_F(PlateViewTest, TheViewDrawsFramesWhileAnAnimationRuns)
{
    ViewApp app(sessionFile());
    int frames = 0, ended = 0, framesAfterward = 0;
    double value = 0;
    app.work = [&] {
        addBox(app, {-1, -1, 0}, {1, 1, 2});
        settle(100);
        auto* manager = zoSupport::ci().find<zoANM::Manager>();
        ASSERT_TRUE(manager);
        auto watcher = hy::make<zoANM::AttributeWatcher>(*manager);
        hyRTB::SignalClient client;
        watcher->onAnimateSignal().addCallback(client, [&](auto*) { ++frames; });
        watcher->onAnimationEndedSignal().addCallback(client, [&](auto*) { ++ended; });
        watcher->start(true);
        zoANM::Interval interval(*manager, 0.3, false);
        watcher->stop();
        settle(600);
        value = interval.evaluate();
        const int framesAtRest = frames;
        settle(200);
        framesAfterward = frames - framesAtRest;
    };
    run(app);

    // The view kept drawing, each frame advancing the clock, and stopped once all was at rest.
    EXPECT_GT(frames, 3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(framesAfterward, 0);
}

TEST_F(PlateViewTest, AMeshMovedInTheDocumentIsDrawnWhereItIsNow)
{
    for (const bool beforeTheFirstFrame : {false, true}) {
        ViewApp app(sessionFile());
        QRgb there = 0, here = 0;
        zoDMD::Object* box = nullptr;
        const auto moveAside = [&] {
            hyLinear::AffineMatrix aside;
            aside.translate(3, 0, 0);
            box->find<zoDMD::Transform>()->setObjToWorld(aside);
        };
        const auto addBoxAndFit = [&] {
            box = addBox(app, {-1, -1, 0}, {1, 1, 2});
            app.view->fit({{{-4, -4, 0}, {4, 4, 2}}});
        };
        if (beforeTheFirstFrame) {
            app.beforeShow = [&] {
                addBoxAndFit();
                moveAside();
            };
        }
        app.work = [&] {
            if (!beforeTheFirstFrame) {
                addBoxAndFit();
                settle(100);
                moveAside();
            }
            settle(100);
            const QImage frame = app.widget->grabFramebuffer();
            there = pixelOf(frame, shownAt(app, {3, 0, 2}));
            here = pixelOf(frame, shownAt(app, {0, 0, 2}));
        };
        run(app);

        // The box has gone from the middle, where the plate shows now, to its new place.
        EXPECT_GT(qRed(there), kBackground + 40) << beforeTheFirstFrame;
        EXPECT_LT(qRed(here), qRed(there) - 40) << beforeTheFirstFrame;
    }
}

TEST_F(PlateViewTest, TheToolpathsShowUpToTheLayerInPlaceOfTheMeshes)
{
    ViewApp app(sessionFile());
    QTemporaryDir folder;
    const auto cube = meshes::box({-1, -1, 0}, {1, 1, 2});
    const zoPRP::JobRequest request{{{"cube", cube, {}, nullptr}},
                                    setups::shipped("fdm", {{"skirt_loops", 0}}),
                                    folder.filePath("cube.gcode").toStdString(),
                                    true};
    hyUtil::Progress progress;
    const zoPRP::Job job = zoPRP::prepareJob(request, progress);
    const auto toolpaths = std::make_shared<zoQ::ToolpathPreview>(*job.preview, job.previewEnds);
    const int layer = toolpaths->numLayers() / 2;
    const double z = toolpaths->layerZ(layer);

    Green atLayer, below, above, meshAbove, meshAtLayer;
    QRgb meshPixel = 0, pixelAbove = 0;
    app.work = [&] {
        addBox(app, {-1, -1, 0}, {1, 1, 2});
        zoQ::PlateView::JobLayer shown{toolpaths, layer, true, {}};
        app.view->showJobLayer(shown);
        const QImage withToolpaths = app.widget->grabFramebuffer();
        atLayer = greenNear(withToolpaths, shownAt(app, {0, -1, z}), 2);
        below = greenNear(withToolpaths, shownAt(app, {0, -1, z / 2}), 2);
        // The camera looks down at the cube's front: behind the top face's back edge, the layer
        // lies out of sight.
        const QPoint backEdge = shownAt(app, {0, 0.9, 1.95});
        above = greenNear(withToolpaths, backEdge, 2);
        pixelAbove = withToolpaths.pixel(backEdge);

        shown.toolpathsShown = false;
        app.view->showJobLayer(shown);
        const QImage withMeshes = app.widget->grabFramebuffer();
        meshAtLayer = greenNear(withMeshes, shownAt(app, {0, -1, z}), 2);
        meshAbove = greenNear(withMeshes, backEdge, 2);
        meshPixel = withMeshes.pixel(backEdge);
    };
    run(app);

    ASSERT_GT(toolpaths->numLayers(), 50);
    // The layer's outer perimeter in its own full green, the layers below it dimmed, and nothing
    // above it: neither toolpaths nor the cube.
    EXPECT_GT(atLayer.level, 200);
    EXPECT_GT(atLayer.lead, 150);
    EXPECT_GT(below.lead, 30);
    EXPECT_LT(below.level, 150);
    EXPECT_LT(above.lead, 10);
    EXPECT_LT(qRed(pixelAbove), kBackground + 30);
    // Without the toolpaths the cube is back, in its light grey.
    EXPECT_LT(meshAtLayer.lead, 10);
    EXPECT_LT(meshAbove.lead, 10);
    EXPECT_GT(qRed(meshPixel), kBackground + 40);
}
