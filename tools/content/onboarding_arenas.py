#!/usr/bin/env python3
"""Writes the onboarding battles' arenas: each land's scenery and bounds as templates shared with its own
battle arena, and for each onboarding battle an arena whose phases open with a cutscene (the camera over the
arena, raiders sailing in, the first mate speaking), then a dialogue between waves.

Run from the repository root after editing the tables below; it rewrites the files it owns."""

import json
from pathlib import Path

ARENAS = Path("assets/world/arenas")
SPLASH = "World/Arenas/Effects/SpawnSplash"
MESHES = {"Sloop": "Meshes/Npcs/PirateSloop", "Cutter": "Meshes/Npcs/FishingBoat", "Gunboat": "Meshes/Npcs/Gunboat",
          "Brig": "Meshes/Npcs/NavyBrig", "Fireship": "Meshes/Npcs/RaiderLongship"}
ITEMS = {"GoldPile": "World/Arenas/Items/GoldPile", "GoldCoin": "World/Arenas/Items/GoldCoin",
         "Gem": "World/Arenas/Items/Gem"}

# Each raider: the NPC, where it sails in from, where it stops (its spawn point) and the arena path it patrols.
BATTLES = [
    {"id": "JorosRestOnboarding1", "land": "JorosRest", "dialogue": "DialogueJorosRestOnboarding1",
     "raiders": [("Sloop", [-20, 0, 95], [-25, 0, 20], "pathWestLoop"),
                 ("Cutter", [30, 0, 95], [25, 0, 15], "pathEastLoop")],
     "wave2": [("Gunboat", [-20, 0, -5], "pathWestLoop"), ("Sloop", [20, 0, -5], "pathEastLoop")],
     "wave3": [("Brig", [0, 0, 20], "pathNorthPatrol"), ("Cutter", [14, 0, 26], None)],
     "loot": [("GoldPile", [-30, 0, -30]), ("GoldPile", [30, 0, -45])], "cutsceneLoot": ("GoldCoin", [6, 0, -12]),
     # The very first battle also runs hands-off (autopilot runs, analytics checks): nothing in it waits on a tap.
     # so the first mate's welcome is a hint bubble over the first wave rather than a dialogue to tap away.
     "flyover": True, "speaks": False, "hint": "DialogueJorosRestOnboarding1"},
    {"id": "JorosRestOnboarding2", "land": "JorosRest", "dialogue": "DialogueJorosRestOnboarding2",
     "raiders": [("Cutter", [-95, 0, 25], [-25, 0, 15], "pathWestLoop"),
                 ("Sloop", [-95, 0, -5], [-10, 0, 0], "pathNorthPatrol")],
     "wave2": [("Sloop", [20, 0, -5], "pathEastLoop"), ("Gunboat", [-20, 0, -5], "pathWestLoop")],
     "wave3": [("Brig", [0, 0, 20], "pathNorthPatrol"), ("Gunboat", [25, 0, 10], "pathEastLoop")],
     "loot": [("GoldPile", [35, 0, 35]), ("GoldPile", [-35, 0, 35]), ("GoldCoin", [0, 0, 0])],
     "cutsceneLoot": ("GoldPile", [-8, 0, -12]), "flyover": False},
    {"id": "JorosRestOnboarding3", "land": "JorosRest", "dialogue": "DialogueJorosRestOnboarding3",
     "raiders": [("Brig", [95, 0, 60], [15, 0, 22], "pathNorthPatrol"),
                 ("Cutter", [95, 0, 20], [25, 0, 5], "pathEastLoop")],
     "wave2": [("Gunboat", [-20, 0, -5], "pathWestLoop"), ("Sloop", [20, 0, -5], "pathEastLoop"),
               ("Cutter", [0, 0, 25], "pathNorthPatrol")],
     "wave3": [("Brig", [0, 0, 20], "pathNorthPatrol"), ("Gunboat", [-25, 0, 10], "pathWestLoop")],
     "loot": [("Gem", [-30, 0, -30]), ("GoldPile", [30, 0, -45])], "cutsceneLoot": ("Gem", [0, 0, -14]),
     "flyover": False},
    {"id": "FireLandsOnboarding1", "land": "FireLands", "dialogue": "DialogueFireLandsOnboarding1",
     "raiders": [("Fireship", [-30, 0, 100], [-20, 0, 40], "pathWestPatrol"),
                 ("Sloop", [30, 0, 100], [25, 0, 45], "pathEastPatrol")],
     "wave2": [("Fireship", [-32, 0, 5], "pathWestPatrol"), ("Gunboat", [30, 0, 5], "pathEastPatrol")],
     "wave3": [("Sloop", [0, 0, -20], "pathVolcanoLoop"), ("Fireship", [20, 0, 30], "pathEastPatrol"),
               ("Gunboat", [-20, 0, 30], "pathWestPatrol")],
     "loot": [("GoldPile", [-25, 0, -30]), ("Gem", [25, 0, -30])], "cutsceneLoot": ("GoldCoin", [6, 0, -36]),
     "flyover": True, "talk": True},
]


def dump(value, indent=0):
    """One object of the scene per line, so the documents read as lists of objects."""
    pad = " " * indent
    if isinstance(value, dict) and "children" in value:
        head = {k: v for k, v in value.items() if k != "children"}
        text = json.dumps(head)[:-1] + ', "children": [\n'
        text += ",\n".join(pad + "  " + dump(child, indent + 2) for child in value["children"])
        return text + "\n" + pad + "]}"
    return json.dumps(value)


def write(path, objects):
    text = '{"objects": [\n' + ",\n".join("  " + dump(o, 2) for o in objects) + "\n]}\n"
    path.write_text(text)


def split_land(land):
    """Moves a land's scenery and bounds into templates its arena places, in the same order of objects."""
    art_path = ARENAS / f"Land{land}Art.json"
    art = json.loads(art_path.read_text())
    root = art["objects"][0]
    children = root["children"]
    if children[0].get("template"):
        return json.loads((ARENAS / f"Land{land}Scenery.json").read_text())["objects"][0], None
    scenery = {"name": "Scenery", "children": children[:4]}
    bounds = next(c for c in children if c.get("name") == "Bounds")
    write(ARENAS / f"Land{land}Scenery.json", [scenery])
    write(ARENAS / f"Land{land}Bounds.json", [bounds])
    root["children"] = [{"name": "Scenery", "template": f"World/Arenas/Land{land}/Scenery"}] + children[4:]
    root["children"] = [{"name": "Bounds", "template": f"World/Arenas/Land{land}/Bounds"}
                        if c.get("name") == "Bounds" else c for c in root["children"]]
    art_path.write_text(json.dumps(art, indent=1) + "\n")
    return scenery, bounds


def land_parts(land):
    art = json.loads((ARENAS / f"Land{land}Art.json").read_text())
    children = art["objects"][0]["children"]
    paths = next(c for c in children if c.get("name") == "Paths")
    controller = next(c for c in children if c.get("name") in ("UnitController", "Arena"))
    users = next(c for c in controller["children"] if c.get("name") == "UserSpawnPoints")
    return paths, controller, users


def npc_point(unit, position, path, heading=180):
    point = {"type": "WorldUnitNpcSpawnPoint", "_unitInfo": f"Units/Npc/{unit}", "_targetGroup": "Default",
             "_unitLevelOffset": 0, "_spawnVfxTemplateReference": SPLASH}
    if path:
        point["_pathToFollow"] = path
    return {"name": f"SpawnPointUnitNpc{unit}", "position": position, "rotation": [0, heading, 0],
            "components": [point]}


def item_point(item, position, name=None):
    return {"name": name or f"SpawnPointItem{item}", "position": position,
            "components": [{"type": "WorldItemSpawnPoint",
                            "_itemInfo": {"id": f"Item{item}", "worldAssetReference": ITEMS[item]},
                            "_gatheringRange": 15}]}


def wave(gid, analytics, npcs, items, then, status=None):
    components = [{"type": "ScreenWorldActivatorGroup", "_analyticsReferenceId": analytics}]
    if status:
        components.append(status)
    components += [{"type": "ScreenWorldNpcSpawnPointActivator"}]
    if items:
        components.append({"type": "ScreenWorldItemSpawnPointActivator"})
    components += [{"type": "ScreenWorldObjectiveCompleteActivator", "_completeActivateGroups": [then],
                    "_completeDeactivateGroups": [gid]},
                   {"type": "ScreenWorldObjectiveDepleteUnitNpcSpawnPoint", "_useGlobalSpawnPointCount": False,
                    "_completeOnRemainingUnitCount": 0}]
    return {"id": gid, "name": gid[0].upper() + gid[1:], "components": components,
            "children": [npc_point(u, p, path) for u, p, path in npcs] + [item_point(i, p) for i, p in items]}


def heading_look(start, end):
    """A look-at point ahead of a ship sailing from start to end."""
    dx, dz = end[0] - start[0], end[2] - start[2]
    length = max((dx * dx + dz * dz) ** 0.5, 1e-6)
    return lambda p: [round(p[0] + dx / length * 10, 3), 0, round(p[2] + dz / length * 10, 3)]


def cutscene_timeline(battle, player):
    """The camera over the arena (a flyover on a land's first battle), raiders sailing in, a warning shot,
    the first mate's line while the shot holds on them, loot washing up, then back behind the player."""
    px, _, pz = player
    behind = {"position": [px, 30, pz - 24], "lookAt": [px, 0, pz + 6]}
    (a_unit, a_from, a_to, _), (b_unit, b_from, b_to, _) = battle["raiders"]
    mid = [(a_to[0] + b_to[0]) / 2, 0, (a_to[2] + b_to[2]) / 2]
    arrive = 7.0
    shots = []
    if battle["flyover"]:
        shots += [{"time": 0, "position": [0, 75, pz - 80], "lookAt": [0, 0, 10]},
                  {"time": 3.5, "position": [75, 45, pz + 10], "lookAt": [0, 0, 15]}]
    else:
        shots += [{"time": 0, "position": [px + 30, 40, pz - 30], "lookAt": [px, 0, pz + 20]}]
    # Far enough back that both raiders stay inside the frame while the first mate talks.
    shots += [{"time": arrive - 1.5, "position": [mid[0] * 0.4, 26, pz + 5], "lookAt": [mid[0], 2, mid[2] + 30]},
              {"time": arrive + 1.0, "position": [mid[0] * 0.4, 24, mid[2] - 48], "lookAt": [mid[0], 2, mid[2]]},
              {"time": arrive + 3.0, "position": [mid[0] * 0.4, 24, mid[2] - 50], "lookAt": [mid[0], 2, mid[2]]},
              {"time": arrive + 5.5, **behind}]
    duration = arrive + 6.0
    tracks = [{"name": "CameraShots", "kind": "Transform", "target": "CameraBrain", "keys": shots}]
    for name, start, end in (("RaiderA", a_from, a_to), ("RaiderB", b_from, b_to)):
        look = heading_look(start, end)
        tracks.append({"name": name, "kind": "Transform", "target": name, "keys": [
            {"time": 0, "position": start, "lookAt": look(start)},
            {"time": arrive, "position": end, "lookAt": look(end)}]})
    tracks.append({"name": "Sounds", "kind": "TimelineAudioControllerTrack", "clips": [
        {"start": arrive + 0.2, "duration": 0.6, "kind": "TimelineAudioSfxClip", "_audioClip": "CannonTriggerSfxAudio",
         "_parentTransform": "RaiderA", "_volume": 1},
        {"start": arrive + 0.8, "duration": 0.6, "kind": "TimelineAudioSfxClip", "_audioClip": "WaterHitSfxAudio",
         "_playMode": "Overlap", "_volume": 0.6}]})
    if battle.get("speaks", True):
        tracks.append({"name": "FirstMate", "kind": "TimelineDialogueTrack", "clips": [
            {"start": arrive + 1.5, "duration": 1.5, "kind": "TimelineDialogueClip", "_dialogueId": battle["dialogue"]}]})
    tracks.append({"name": "Loot", "markers": [
        {"time": arrive + 3.5, "name": "TimelineItemSpawnMarker", "_itemSpawnPoint": "CutsceneLoot"}]})
    return {"duration": duration, "tracks": tracks}


def prop(name, unit, start):
    return {"name": name, "position": start, "children": [
        {"name": "Model", "components": [{"type": "MeshRenderer", "mesh": MESHES[unit], "color": [1, 1, 1, 1]}]}]}


def hint(dialogue_id):
    """A bubble under the score bar with the first line of a dialogue, shown while the phase after the cutscene
    plays (the context group that leads to it is the cutscene's)."""
    return {"name": "Hints", "components": [{"type": "RectTransform", "stretch": True}, {"type": "Canvas"},
                                            {"type": "CanvasScaler"}], "children": [
        {"id": "hint", "name": "Hint", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.8], "anchorMax": [0.5, 0.8], "sizeDelta": [1000, 120]},
            {"type": "UIImage", "sprite": "UI/Common/Panel", "imageType": "Sliced", "raycastTarget": False},
            {"type": "ScreenWorldActivatorGroup", "_analyticsReferenceId": ""},
            {"type": "ScreenWorldOnboardingDialogueActivator",
             "_dialogueIdForActivePhase": {"startingGroup": dialogue_id}, "_dialogueText": "hintText"}],
         "children": [{"id": "hintText", "name": "Text", "components": [
             {"type": "RectTransform", "stretch": True, "sizeDelta": [-60, 0]},
             {"type": "UIText", "text": "", "fontSize": 38}]}]}]}


def onboarding_arena(battle):
    land = battle["land"]
    paths, controller, users = land_parts(land)
    player = users["children"][0]["position"]
    bid = battle["id"]
    timeline_key = f"World/Timelines/{bid}Cutscene"
    hint_group = ["hint"] if battle.get("hint") else []
    cutscene = {
        "id": "startingGroup", "name": "StartingGroup",
        "components": [
            {"type": "ScreenWorldActivatorGroup", "_analyticsReferenceId": f"{bid}Cutscene"},
            # Gameplay waits while the cutscene holds the status; the first wave sets Playing.
            {"type": "ScreenWorldStatusActivator", "_activateAddStatus": ["Cutscene"],
             "_deactivateRemoveStatus": ["Cutscene"]},
            {"type": "TimelineDirector", "timeline": timeline_key},
            {"type": "TimelineCameraBrainBinding"},
            {"type": "TimelineItemSpawnReceiver"},
            {"type": "ScreenWorldTimelineActivator", "_completeActivateGroups": ["wave1"] + hint_group,
             "_completeDeactivateGroups": ["startingGroup"]}],
        "children": [{"name": "CameraBrain"}] + [prop(f"Raider{'AB'[i]}", r[0], r[1])
                                                 for i, r in enumerate(battle["raiders"])]}
    # The first mate speaks between the first waves only where scripted journeys need not tap through it.
    talks = battle.get("talk", False)
    wave1 = wave("wave1", f"{bid}Wave1", [(u, to, path) for u, _, to, path in battle["raiders"]], battle["loot"],
                 "talk" if talks else "wave2",
                 status={"type": "ScreenWorldStatusActivator", "_activateAddStatus": ["Playing"]})
    wave1["components"][-2]["_completeDeactivateGroups"] += hint_group
    talk = {"id": "talk", "name": "Talk", "components": [
        {"type": "ScreenWorldActivatorGroup", "_analyticsReferenceId": f"{bid}Talk"},
        {"type": "ScreenWorldDialogueActivator", "_dialogueId": f"Dialogue{bid}Wave2",
         "_completeActivateGroups": ["wave2"], "_completeDeactivateGroups": ["talk"]}]}
    wave2 = wave("wave2", f"{bid}Wave2", battle["wave2"], [], "wave3")
    wave3 = wave("wave3", f"{bid}Wave3", battle["wave3"], [], "wave2")
    item, position = battle["cutsceneLoot"]
    items = {"name": "ItemController", "components": [{"type": "ScreenWorldItemController"}],
             "children": [cutscene, wave1] + ([talk] if talks else []) +
                         [wave2, wave3, item_point(item, position, "CutsceneLoot")]}
    if controller.get("name") == "Arena":
        unit_controller = {"name": "Arena", "components": controller["components"],
                           "children": [users] + items["children"]}
    else:
        unit_controller = {"name": "UnitController", "components": controller.get("components", []),
                           "children": [users, items]}
    root = {"name": f"Land{bid}Art", "children": [
        {"name": "Scenery", "template": f"World/Arenas/Land{land}/Scenery"}, paths, unit_controller,
        {"name": "CameraCentre", "components": [{"type": "ScreenWorldCameraProjectionCentreAlign"}]},
        *([hint(battle["hint"])] if battle.get("hint") else []),
        {"name": "Bounds", "template": f"World/Arenas/Land{land}/Bounds"},
        {"name": "Effects", "components": [{"type": "VfxController"}]}]}
    write(ARENAS / f"Land{bid}Art.json", [root])
    timeline = cutscene_timeline(battle, player)
    Path(f"assets/world/timelines/{bid}Cutscene.json").write_text(json.dumps(timeline, indent=1) + "\n")


def main():
    for land in ("JorosRest", "FireLands"):
        split_land(land)
    for battle in BATTLES:
        onboarding_arena(battle)


if __name__ == "__main__":
    main()
