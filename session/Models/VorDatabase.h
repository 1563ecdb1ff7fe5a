#pragma once
// Stands for the content database until it lands: the scenario records with what the start-up
// chain reads and writes of them (the id, the name key, and the two language-support sets that
// "localization/languages" may replace). The products, investigators, monsters, items, mythos
// events, rooms, variants and puzzle layouts come with it.

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

class Scenario {
public:
    /// The languages of a scenario's texts or narration besides English, which is always there.
    struct LanguageSupport {
        bool Spanish = false;
        bool French = false;
        bool German = false;
        bool Italian = false;
        bool Portuguese = false;
        bool Polish = false;
        bool Japanese = false;
        bool Chinese = false;
        bool Czech = false;
        bool Russian = false;
        bool Korean = false;
        bool Thai = false;
        bool Ukrainian = false;
        bool Hungarian = false;

        static void Describe(engine::assets::TypeBuilder<LanguageSupport>& t);
        bool operator==(const LanguageSupport&) const = default;
    };

    static void Describe(engine::assets::TypeBuilder<Scenario>& t);

    int Id() const { return _id; }
    /// The title's text key.
    const std::string& NameKey() const { return Name; }
    const LanguageSupport& TextLanguagesSupported() const { return _languageSupport; }
    void SetTextLanguagesSupported(const LanguageSupport& support) { _languageSupport = support; }
    const LanguageSupport& AudioLanguagesSupported() const { return _languageAudioSupport; }
    void SetAudioLanguagesSupported(const LanguageSupport& support) { _languageAudioSupport = support; }

private:
    int _id = 0;
    std::string Name;
    LanguageSupport _languageSupport;
    LanguageSupport _languageAudioSupport;
};

class VorDatabase : public engine::assets::DataAsset {
public:
    static void Describe(engine::assets::TypeBuilder<VorDatabase>& t);

    /// `ownedOnly` false: every scenario, in database order. True: the owned ones, which need the
    /// collection; until it lands, none. Do not keep the pointers past the database's life.
    std::vector<Scenario*> GetAvailableScenarios(bool ownedOnly);
    /// The first scenario with that id; null when none.
    Scenario* GetScenario(int id);

private:
    std::vector<Scenario> _scenarios;
};
