// The named sound player: cues by name, music across scene changes, the one surviving player, and
// lists authored longer than their sources.
#include "frame/audio_manager.h"

#include "frame_world.h"
#include "platform/audio/audio_source.h"

namespace game {
namespace {

class SoundPlayer : public FrameWorld {
protected:
    AudioManager& player() {
        AudioManager* p = AudioManager::Instance();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    sw::AudioSource& source(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<sw::AudioSource>();
    }
    sw::AudioSource& music(const std::string& name) {
        return source("AudioManager/MusicSources/" + name);
    }
};

TEST_F(SoundPlayer, ACuePlaysEverySourceOfExactlyThatName) {
    open("CueRoomA");
    struct Case {
        const char* cue;
        int blasts;  // one-shots on each of the two "Blast" sources
        int horns;
    };
    const Case cases[] = {
        {"Blast", 1, 0},   {"Horn", 0, 1}, {"blast", 0, 0},  // letter case counts
        {"Nothing", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        frames(300);  // every clip has ended
        log.clear();
        player().PlaySound(c.cue);
        auto& sfx = engine->scene().findPath("AudioManager/SFXSources")->children();
        EXPECT_EQ(sfx[0]->getComponent<sw::AudioSource>()->oneShotsPlaying(), c.blasts) << c.cue;
        EXPECT_EQ(sfx[2]->getComponent<sw::AudioSource>()->oneShotsPlaying(), c.blasts) << c.cue;
        EXPECT_EQ(sfx[1]->getComponent<sw::AudioSource>()->oneShotsPlaying(), c.horns) << c.cue;
        EXPECT_EQ(log.details(sw::EventKind::Sound).size(), size_t(2 * c.blasts + c.horns))
            << c.cue;
        EXPECT_TRUE(log.lines().empty()) << c.cue << ": " << log.lines().front();
    }
}

TEST_F(SoundPlayer, MusicStartedInTheSameSceneGivesWay) {
    open("CueRoomA");
    player().PlayMusic("Music1");
    frames(1);
    player().PlayMusic("Sea");
    EXPECT_FALSE(music("Music1").isPlaying());
    EXPECT_TRUE(music("Sea").isPlaying());
    EXPECT_EQ(log.details(sw::EventKind::MusicStart), (std::vector<std::string>{"Music1", "Sea"}));
    EXPECT_EQ(log.details(sw::EventKind::MusicStop), (std::vector<std::string>{"Music1"}));
}

TEST_F(SoundPlayer, MusicPlaysOnInTheNextSceneUntilStoppedByName) {
    open("CueRoomA");
    AudioManager* first = &player();
    player().PlayMusic("Music1");
    frames(10);

    // The next scene brings a second player: it goes, the first stays with its music.
    open("CueRoomB");
    frames(1);
    EXPECT_NE(engine->scene().find("RoomB"), nullptr);
    EXPECT_EQ(engine->scene().find("RoomA"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(engine->scene().findAll<AudioManager>().size(), 1u);
    EXPECT_TRUE(music("Music1").isPlaying());

    player().PlayMusic("Sea");
    frames(10);
    EXPECT_TRUE(music("Music1").isPlaying());
    EXPECT_TRUE(music("Sea").isPlaying());

    log.clear();
    player().StopMusic("Music1");
    EXPECT_FALSE(music("Music1").isPlaying());
    EXPECT_TRUE(music("Sea").isPlaying());
    EXPECT_EQ(log.details(sw::EventKind::MusicStop), (std::vector<std::string>{"Music1"}));

    // Stopping what is not playing shows nothing.
    log.clear();
    player().StopMusic("Music1");
    EXPECT_TRUE(log.events().empty());
}

TEST_F(SoundPlayer, OpeningTheSameSceneAgainKeepsTheFirstPlayer) {
    open("CueRoomA");
    AudioManager* first = &player();
    player().PlayMusic("Sea");
    for (int i = 0; i < 3; ++i) {
        open("CueRoomA");
        frames(1);
    }
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(engine->scene().findAll<AudioManager>().size(), 1u);
    EXPECT_TRUE(music("Sea").isPlaying());
    EXPECT_EQ(log.count(sw::EventKind::MusicStart, "Sea"), 1);
    EXPECT_EQ(log.count(sw::EventKind::MusicStop, "Sea"), 0);
}

TEST_F(SoundPlayer, RequestsWithoutAPlayerOrBeyondItsListsDoNothingButSaySo) {
    EXPECT_EQ(AudioManager::Instance(), nullptr);

    open("BadCuePlayer");
    // Three effect entries for two children, one of them without a source; one music entry and
    // no music holder at all.
    ASSERT_EQ(player().SoundAudioSources.size(), 3u);
    EXPECT_TRUE(player().SoundAudioSources[0].empty());
    EXPECT_FALSE(player().SoundAudioSources[1].empty());
    EXPECT_TRUE(player().SoundAudioSources[2].empty());
    EXPECT_TRUE(player().MusicAudioSources[0].empty());
    EXPECT_EQ(log.lines().size(), 3u);

    log.clear();
    player().PlaySound("Horn");  // the entry that did fill still plays
    player().PlaySound(0);       // empty entries are skipped
    player().PlayMusic(0);
    player().StopMusic(0);
    EXPECT_EQ(log.details(sw::EventKind::Sound), (std::vector<std::string>{"Horn"}));
    EXPECT_TRUE(log.lines().empty());

    player().PlaySound(3);
    player().PlayMusic(-1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.details(sw::EventKind::Sound).size(), 1u);
    EXPECT_TRUE(log.details(sw::EventKind::MusicStart).empty());
}

}  // namespace
}  // namespace game
