// The save's record classes as the .NET runtime declares them (the framework's and the game's),
// shared by the C# sides of the save, board, session and game-save interop tests (compiled
// together with each).
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class GameDataModel {
    public int Round; public int TotalThreat; public int UnspentThreat; public bool IsSavedGame; public bool IsDebugGame;
    public int ScenarioId; public string VariantName; public string InvestigatorIds; public string ClientVersion;
}

namespace Qor.Common {
    [Serializable] public class SavedVariable { public string Name; }
    [Serializable] public class SavedFsmBool : SavedVariable { public bool Value; }
    [Serializable] public class SavedFsmInt : SavedVariable { public int Value; }
    [Serializable] public class SavedFsmString : SavedVariable { public string Value; }
    [Serializable] public class SavedFsm {
        public string Name; public string ActiveStateName; public int ActiveStateIndex;
        public SavedFsmBool[] BoolVars; public SavedFsmInt[] IntVars; public SavedFsmString[] StringVars;
    }
    [Serializable] public class SavedNode {
        public string Name; public bool Visible; public bool Highlighted;
        public float WorldX; public float WorldY; public float WorldZ; public bool HasBeenRevealed;
    }
    [Serializable] public class SavedTile {
        [NonSerialized] public string Name;
        public bool Visible; public float WorldPosX; public float WorldPosY; public float WorldPosZ;
        public float WorldRotX; public float WorldRotY; public float WorldRotZ; public float WorldRotW;
    }
    public abstract class GameSerializer {
        [Serializable] public class SerializedGame {
            public string SaveGUID = "0000000000000000000000000000001";
            public long Timestamp;
            public Dictionary<string, SavedFsm[]> FSMSaveData = new Dictionary<string, SavedFsm[]>();
            public Dictionary<string, SavedNode> NodeSaveData = new Dictionary<string, SavedNode>();
            public Dictionary<string, SavedTile> TileSaveData = new Dictionary<string, SavedTile>();
            public SavedFsm GlobalVariables = new SavedFsm();
            public string ScenarioName = "";
            public object GameSpecificData;
        }
    }
}

public enum GamePhase { Invalid = 0, Setup = 1, Investigator = 2, Mythos = 3 }

namespace Qor.Vor {
    using Qor.Common;
    [Serializable] public class SavedRoom { public string RoomName; public bool Current; public int Id; }
    [Serializable] public class SavedPuzzle {
        public string GameObjectName; public int FSMIndex; public string StateName; public int TotalMoves; public bool Completed;
    }
    [Serializable] public class SavedMythosDeck {
        public List<int> DrawIds = new List<int>(); public List<int> DiscardIds = new List<int>();
        public List<string> DrawMythosNames; public List<string> DiscardMythosNames;
    }
    [Serializable] public class SavedMythosManager {
        public SavedMythosDeck Deck = new SavedMythosDeck(); public List<string> QueuedMythosFullObjectNames = new List<string>();
    }
    [Serializable] public class Vor_SavedNodeMonster : SavedNode {
        public int DamageCount; public int MaxDamage; public int Cooldown; public bool WasGenerated; public string MonsterName;
        public int Id; public int CopyId; public bool HasCopyId;
    }
    [Serializable] public class Vor_SavedNodeItem : SavedNode {
        public string[] InteractionKeys; public string[] EventNames; public bool WasGenerated; public string ItemName;
        public bool HasBeenCollected; public int Id;
    }
    [Serializable] public class Vor_SavedTile : SavedTile { public bool Current; }
    public abstract class Vor_GameSerializer : GameSerializer {
        [Serializable] public class Vor_SerializedGame {
            public GamePhase CurrentPhase; public SavedMythosManager MythosData; public SavedPuzzle[] PuzzleData;
            public SavedRoom[] RoomData; public SavedRoom CurrentRoomData; public string CurrentObjectiveKey;
            public bool IsWinEnabled; public int WinCutsceneId; public int LoseCutsceneId;
        }
    }
}

namespace Qor.Tests {
    [Serializable] public class TestGameData { public int Phase; public string Objective; }
}
