/*
 * Makes the script actions known by calling three registration functions, one for each group of
 * actions.
 */
#include "play/GraphActions/Vor/VorActionTypes.h"

#include "play/GraphActions/Vor/BoardActionTypes.h"
#include "play/GraphActions/Vor/MessageActionTypes.h"
#include "play/GraphActions/Vor/MonsterActionTypes.h"

void RegisterVorActionTypes() {
    RegisterMessageActionTypes();
    RegisterMonsterActionTypes();
    RegisterBoardActionTypes();
}
