#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "replay/replay.h"
#include "world_board/board_address.h"

namespace mw {

class Runtime;

// The world board on the player's side. Nothing happens, and nothing goes on the network, until
// the player turns the "World board" switch on (the `world_board` setting). Then every game over
// puts the run so far into the data folder's queue (world_board/queue/, written behind the
// frames), and a thread of its own sends the queue to the board at the `scores_url` setting of
// world_board.txt, oldest first, keeping what it could not send for the next try or the next
// launch. It also keeps the last board it saw (world_board/board.txt) for the World page.
class WorldBoard {
public:
    WorldBoard(Runtime& runtime, std::string dataFolder);
    ~WorldBoard();
    WorldBoard(const WorldBoard&) = delete;
    WorldBoard& operator=(const WorldBoard&) = delete;

    // After every frame of the game: a new game over queues the run so far.
    void afterFrame(const Replay& soFar);
    // When a run ends (the next one begins) or the game closes: a run with a game over is queued
    // once more as it ended, so that the next run starts where the board's last run of this
    // player ended. Each run's replay begins at its own start.
    void atRunEnd(const Replay& run);
    void atQuit(const Replay& run) { atRunEnd(run); }

    static std::string folderIn(const std::string& dataFolder) { return dataFolder + "/world_board"; }

private:
    bool switchedOn() const;
    void queue(const Replay& soFar, int claimedScore);
    void startSending();
    void send();
    // Keeps the board's top and the player's rank in world_board/board.txt for the World page.
    void lookAtBoard(const BoardAddress& address, const std::string& caFile);

    Runtime& runtime_;
    std::string dataFolder_;
    bool wasOver_ = false;
    int runScore_ = -1;               // the game over of the current run (-1: none yet)
    std::uint64_t queuedFrames_ = 0;  // the frames of the last run queued
    // What the sender waits on. Shared, because a queued write may report after this is gone
    // (the save writer reports what is left when the runtime closes).
    struct Wake {
        std::mutex mutex;
        std::condition_variable cv;
        bool stop = false;
        bool pending = false;  // a run was queued since the sender last looked
    };
    std::shared_ptr<Wake> wake_ = std::make_shared<Wake>();
    std::atomic<bool> on_{false};  // the switch, as the game's thread last saw it
    std::thread sender_;
};

}  // namespace mw
