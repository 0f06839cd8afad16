#pragma once
// The real game, headless, for benchmarks that must not flatter: the shipped content, the start
// scene, the menu and the "Game" scene as the player gets them. A board of any size is laid by
// writing a free-game save and continuing it, so every tile goes through the game's own rebuild.
//
// The board: the start tile at the origin and rings of tiles around it. `chain` tiles nearest the
// east end of the board are all-field tiles, one Field chain that reaches the edge; the others are
// deep forest, full city and hill tiles coloured so that no two alike touch: they make no chain.
// New field tiles laid east of the chain's end grow it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardLayers.h"
#include "board/BuildingCellDetection.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/GameSettings.h"
#include "board/GameMode.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "board/HexZoneToBuild.h"
#include "board/SingletonHexCollection.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "scenes/GameBootstrap.h"
#include "scenes/GameScene.h"
#include "screens/GameLaunch.h"
#include "screens/SceneNames.h"

namespace hexmoor::bench {

class RealGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kChainTile = "field_wide";

    using Axial = board::HexCoord;
    static platform::Vector3 WorldOf(Axial a) { return a.WorldPosition(); }
    // Filler kinds by (q - r) mod 3: neighbouring places never share it.
    static constexpr const char* kFillTiles[3] = {"forest_deep", "city_full", "hill"};
    static const char* FillAt(Axial a) { return kFillTiles[((a.q - a.r) % 3 + 3) % 3]; }

    // Boots once per process: content, scenes, in-memory preferences; the game is past its tutorial.
    static void Boot() {
        static bool booted = false;
        if (booted) return;
        booted = true;
        platform::Log::SetEcho(false, false);
        scenes::GameBootstrap::Options options;
        options.seed = 5;
        options.inMemoryPrefs = true;
        scenes::GameBootstrap::Start(options);
        platform::PlayerPrefs::SetInt("IsTutorial", 0);
        scenes::GameScene::boardHalfSize = 200.0f;
    }

    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::Engine::Get().Step(kFrame);
        }
        return done();
    }

    // The `tiles` positions around the origin (itself excluded), ring by ring, each ring from the
    // east going round, so the east end of the last ring is always there.
    static std::vector<Axial> Rings(int tiles) {
        using board::Side;
        static constexpr Side kTurns[6] = {Side::TopLeft, Side::Left, Side::BottomLeft, Side::BottomRight, Side::Right,
                                           Side::TopRight};
        std::vector<Axial> out;
        for (int radius = 1; static_cast<int>(out.size()) < tiles; ++radius) {
            Axial a{radius, 0};
            for (int d = 0; d < 6 && static_cast<int>(out.size()) < tiles; ++d)
                for (int k = 0; k < radius && static_cast<int>(out.size()) < tiles; ++k) {
                    out.push_back(a);
                    a = a.Neighbour(kTurns[d]);
                }
        }
        return out;
    }

    // Writes the save of a board of `tiles` laid tiles (the start tile apart) with a Field chain of
    // `chain` of them; returns the axial position of the chain's east end.
    static Axial WriteSave(int tiles, int chain) {
        using persistence::PrefsKeys;
        using platform::PlayerPrefs;
        const std::vector<Axial> places = Rings(tiles);
        Axial east{};
        for (const Axial& a : places)
            if (a.r == 0 && a.q > east.q) east = a;
        std::vector<size_t> byDistance(places.size());
        for (size_t i = 0; i < places.size(); ++i) byDistance[i] = i;
        auto distance = [&](size_t i) { return glm::distance(WorldOf(places[i]), WorldOf(east)); };
        std::stable_sort(byDistance.begin(), byDistance.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
        std::vector<bool> inChain(places.size(), false);
        for (int i = 0; i < chain && i < static_cast<int>(places.size()); ++i) inChain[byDistance[static_cast<size_t>(i)]] = true;
        for (size_t i = 0; i < places.size(); ++i) {
            const int slot = static_cast<int>(i) + 1;
            PlayerPrefs::SetString(PrefsKeys::SlotId(slot), inChain[i] ? kChainTile : FillAt(places[i]));
            platform::CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(slot), WorldOf(places[i]));
            platform::CompoundPrefs::SetQuaternion(PrefsKeys::SlotHexPrefabRotation(slot), platform::kIdentityRotation);
            PlayerPrefs::SetInt(PrefsKeys::SlotHexCurrentAngle(slot), 0);
        }
        PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, tiles);
        PlayerPrefs::SetInt(PrefsKeys::REMAINS_NUMBER_HEXES, 1000000);
        PlayerPrefs::SetString(PrefsKeys::START_HEX_ID, FillAt({0, 0}));
        return east;
    }

    // From wherever the game is to the menu (the start scene first, once); false when it never came.
    static bool ToMenu() {
        using platform::Engine;
        using platform::SceneManager;
        Boot();
        auto in = [](const char* scene) {
            return Engine::Get().activeScene()->name() == scene && !SceneManager::Get().loading();
        };
        static bool started = false;
        if (!started) {
            started = true;
            SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
            StepUntil([&] { return in(screens::SceneNames::MAIN_MENU) || in(screens::SceneNames::GAME); }, 20000);
        }
        if (!in(screens::SceneNames::MAIN_MENU)) SceneManager::Get().LoadSceneImmediate(screens::SceneNames::MAIN_MENU);
        if (StepUntil([&] { return in(screens::SceneNames::MAIN_MENU); }, 20000)) return true;
        std::fprintf(stderr, "bench: the menu did not load (scene %s)\n", Engine::Get().activeScene()->name().c_str());
        return false;
    }

    // From the menu: continues the saved game until its restore announced every tile. Returns the
    // wall seconds of the continue, or a negative number on failure.
    static double Continue(int tiles) {
        using platform::Engine;
        using platform::SceneManager;
        if (Engine::Get().activeScene()->name() != screens::SceneNames::MAIN_MENU) return -1.0;
        int announced = 0;
        auto token = persistence::SaveLoadFreeGame::CheckingСhainNewHexEvent.Subscribe([&](board::HexOfWorld*) { ++announced; });
        const auto t0 = std::chrono::steady_clock::now();
        screens::GameLaunch::ContinueFreeGame();
        const bool done = StepUntil(
            [&] {
                return Engine::Get().activeScene()->name() == screens::SceneNames::GAME && !SceneManager::Get().loading() &&
                       announced >= tiles;
            },
            2000000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        persistence::SaveLoadFreeGame::CheckingСhainNewHexEvent.Unsubscribe(token);
        if (!done) std::fprintf(stderr, "bench: the saved board of %d tiles was not restored (%d announced)\n", tiles, announced);
        return done ? seconds : -1.0;
    }

    static board::HexOfWorld* CellAt(Axial a) {
        const platform::Vector3 at = WorldOf(a);
        for (board::HexOfWorld* cell : platform::Engine::Get().FindObjectsOfType<board::HexOfWorld>()) {
            const platform::Vector3 d = cell->transform()->position() - at;
            if (std::abs(d.x) < 0.01f && std::abs(d.z) < 0.01f && cell->gameObject()->layer() == board::BoardLayers::kCellOfWorld)
                return cell;
        }
        return nullptr;
    }

    // The tile in hand and the rest of the deck made field tiles, which fit the chain's end at any turn.
    // The rewrite of the deck is done once: call it before timing placements, so it is not timed.
    static void HoldChainTile(board::SingletonHexCollection& deck) {
        if (deck.LeftHexsInDeck() <= 1) deck.AddHexes(30);
        if (auto current = deck.GetCurentHexDatafromPreview(); current && current->nameId == kChainTile) return;
        for (const auto& kind : board::GameSettings::Instance()->freeModeHexes)
            if (kind && kind->data.nameId == kChainTile)
                for (size_t i = static_cast<size_t>(deck.currentIndex); i < deck.hexesInDeck.size(); ++i)
                    deck.hexesInDeck[i] = kind->data.Copy();
        deck.UpdateHexUIAndData();
    }

    // One placement the way a player makes it: the tile in hand (made a field tile) dropped on the
    // place zone east of `cell`, the engine stepped until the tile stands, Place pressed, and the
    // engine stepped until the game is back in camera mode. Returns the new cell, or none.
    static board::HexOfWorld* PlaceEastOf(board::HexOfWorld* cell, int* frames = nullptr) {
        using board::GameMode;
        // Looked up again only when the scene that held it is gone: the search over every object is
        // the harness's work, not the placement's.
        static platform::Ref<board::BuildingCellDetection> controller;
        if (!controller) controller = platform::Engine::Get().FindObjectOfType<board::BuildingCellDetection>();
        auto* deck = board::SingletonHexCollection::Instance();
        if (!controller || !deck || !cell) return nullptr;
        HoldChainTile(*deck);
        board::HexZoneToBuild* zone = cell->PlaceZone(board::Side::Right);
        if (!zone) return nullptr;
        int stepped = 0;
        auto step = [&] {
            platform::Engine::Get().Step(kFrame);
            ++stepped;
        };
        board::HexOfWorld* placed = controller->PutTileOnZone(zone);
        if (!placed) return nullptr;
        platform::Ref<board::HexOfWorld> unconfirmed = placed;
        const int64_t physics = platform::Time::physicsStepCount;
        while (platform::Time::physicsStepCount <= physics + 1 && stepped < 60) step();
        controller->UpdatePlaceButton();
        platform::Button* place = controller->buttonPlace.get();
        if (!unconfirmed || !place || !place->IsInteractable()) return nullptr;
        place->Press();
        while (GameMode::Instance()->currentMode() != GameMode::Mode::CameraControl && stepped < 600) step();
        if (frames) *frames = stepped;
        return unconfirmed.get();
    }
};

}  // namespace hexmoor::bench
