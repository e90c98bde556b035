// An empty published document, with the services that it needs. Link Scene.
#pragma once

#include "Resources/Platform/DesktopImageIO.h"
#include "Scene/Document.h"

// The order of the members matters. The services are built and published before the document,
// which is declared last and therefore also destroyed first, while they still exist.
struct DocumentFixture {
    DocumentFixture() { usePrinter("FDM", 20, 10, 15); }

    // Leaves the history empty.
    void usePrinter(const char* technology, double width, double depth, double height)
    {
        using hyUtil::JSON;
        const JSON volume = JSON::Object{{"bed_size", JSON::Array{width, depth, height}}};
        // The technology serves as the printer type's id too.
        const JSON printerType =
            JSON::Object{{"id", technology}, {"technology", technology}, {"build_volume", volume}};
        document.printer().setSetup({printerType, JSON::Object(), JSON::Object()});
        // Must follow setSetup(), so that no step from the setup is left for a test to undo or
        // count.
        history.clear();
    }

    zoSupport::Broadcaster broadcaster;
    zoSupport::Published<zoSupport::Broadcaster> publishedBroadcaster{broadcaster};
    zoRES::DesktopImageIO imageIO;
    zoSupport::Published<zoRES::ImageIO> publishedImageIO{imageIO};
    zoDMA::TxnManager history;
    zoSupport::Published<zoDMA::TxnManager> publishedHistory{history};
    zoDMD::Document document{history};
};
