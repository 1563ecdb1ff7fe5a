// The .NET side of the puzzle save interop test: the six saved puzzle records and their element
// records as the runtime declares them, read with the runtime's own BinaryFormatter.
//   mono VorGame.exe check FILE
// reads FILE (a Qor.Vor.Tests.PuzzleSave holding one record of each kind) and prints "OK" or
// "FAIL: <reasons>".
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public class LockPuzzlePiece {
    public enum DragDirection { Horizontal = 0, Vertical = 1 }
    [Serializable] public class PuzzlePieceData {
        public int PieceLength; public int PiecePosX; public int PiecePosY; public DragDirection Orientation; public bool IsGoalPiece;
    }
}

namespace Qor.Vor {
    public class CodePuzzleGuessAttempt {
        [Serializable] public class CodePuzzleGuessData { public List<int> SolutionGuess; public int ExactMatches; public int CloseMatches; }
    }
    public class RotatePuzzleManager {
        public class RotatePuzzleData {
            public enum RotateDialOrientation { Orientation_0 = 0, Orientation_60 = 60, Orientation_120 = 120, Orientation_180 = 180, Orientation_240 = 240, Orientation_300 = 300 }
            [Serializable] public class RotateDialData { public RotateDialOrientation DialOrientation; public int[] SymbolOrder; }
        }
    }
    public class PipePuzzleManager {
        public class PuzzlePipeData {
            public enum PipePuzzlePiece_Type { Cross_Piece = 0, Straight_Piece = 1, TShape_Piece = 2, LShape_Piece = 3 }
            public enum PipeOrientation { Orientation_0 = 0, Orientation_90 = 90, Orientation_180 = 180, Orientation_270 = 270 }
            public enum PipePuzzleEdgeConnection { Top = 0, Middle = 1, Bottom = 2 }
            [Serializable] public class PipeTileData { public PipePuzzlePiece_Type PieceType; public PipeOrientation PieceOrientation; }
        }
    }

    [Serializable] public class SavedPuzzle { public string GameObjectName; public int FSMIndex; public string StateName; public int TotalMoves; public bool Completed; }
    [Serializable] public class SavedPuzzleSlide : SavedPuzzle { public int[] CurrentLayout; }
    [Serializable] public class SavedPuzzleLock : SavedPuzzle { public LockPuzzlePiece.PuzzlePieceData[] CurrentLayout; }
    [Serializable] public class SavedPuzzleCode : SavedPuzzle {
        public List<CodePuzzleGuessAttempt.CodePuzzleGuessData> GuessHistory; public List<int> Solution;
    }
    [Serializable] public class SavedTowerPuzzle : SavedPuzzle { public List<int>[] CurrentLayout; }
    [Serializable] public class SavedPuzzleRotate : SavedPuzzle { public RotatePuzzleManager.RotatePuzzleData.RotateDialData[] CurrentLayout; }
    [Serializable] public class SavedPuzzlePipe : SavedPuzzle {
        public PipePuzzleManager.PuzzlePipeData.PipeTileData[] CurrentLayout;
        public PipePuzzleManager.PuzzlePipeData.PipePuzzleEdgeConnection Start_Left;
        public PipePuzzleManager.PuzzlePipeData.PipePuzzleEdgeConnection Exit_Right;
    }
}

namespace Qor.Vor.Tests {
    [Serializable] public class PuzzleSave { public Qor.Vor.SavedPuzzle[] PuzzleData; }

    public static class PuzzleInterop {
        public static int Main(string[] args) {
            var failures = new List<string>();
            Action<bool, string> expect = (ok, what) => { if (!ok) failures.Add(what); };
            try {
                PuzzleSave save;
                using (var f = File.OpenRead(args[1])) save = (PuzzleSave)new BinaryFormatter().Deserialize(f);
                var p = save.PuzzleData;
                expect(p.Length == 6, "six records");
                var code = p[0] as SavedPuzzleCode;
                expect(code != null && code.GameObjectName == "Board/Code" && code.StateName == "Puzzle" && code.TotalMoves == 2
                       && code.Solution.Count == 4 && code.Solution[1] == 2 && code.GuessHistory.Count == 1
                       && code.GuessHistory[0].SolutionGuess[0] == 1 && code.GuessHistory[0].ExactMatches == 1, "code");
                var lk = p[1] as SavedPuzzleLock;
                expect(lk != null && lk.CurrentLayout.Length == 2 && lk.CurrentLayout[0].IsGoalPiece && lk.CurrentLayout[0].PiecePosY == 3
                       && lk.CurrentLayout[1].Orientation == LockPuzzlePiece.DragDirection.Vertical && lk.FSMIndex == 1, "lock");
                var slide = p[2] as SavedPuzzleSlide;
                expect(slide != null && slide.CurrentLayout.Length == 9 && slide.CurrentLayout[0] == 8, "slide");
                var tower = p[3] as SavedTowerPuzzle;
                expect(tower != null && tower.CurrentLayout.Length == 3 && tower.CurrentLayout[0].Count == 2 && tower.CurrentLayout[2][0] == 3, "tower");
                var rotate = p[4] as SavedPuzzleRotate;
                expect(rotate != null && rotate.CurrentLayout.Length == 4 && rotate.CurrentLayout[1].SymbolOrder[5] == -1
                       && rotate.CurrentLayout[1].DialOrientation == RotatePuzzleManager.RotatePuzzleData.RotateDialOrientation.Orientation_120, "rotate");
                var pipe = p[5] as SavedPuzzlePipe;
                expect(pipe != null && pipe.CurrentLayout.Length == 9 && pipe.Completed == false
                       && pipe.CurrentLayout[4].PieceType == PipePuzzleManager.PuzzlePipeData.PipePuzzlePiece_Type.LShape_Piece
                       && pipe.Start_Left == PipePuzzleManager.PuzzlePipeData.PipePuzzleEdgeConnection.Top
                       && pipe.Exit_Right == PipePuzzleManager.PuzzlePipeData.PipePuzzleEdgeConnection.Bottom, "pipe");
            } catch (Exception e) {
                failures.Add(e.GetType().Name + ": " + e.Message);
            }
            Console.WriteLine(failures.Count == 0 ? "OK" : "FAIL: " + string.Join(", ", failures));
            return failures.Count == 0 ? 0 : 1;
        }
    }
}
