-- Initial schema. Times are milliseconds since the epoch (UTC).
CREATE TABLE players (
  player_id TEXT PRIMARY KEY,
  custom_id_hash TEXT NOT NULL UNIQUE,
  is_developer INTEGER NOT NULL DEFAULT 0,
  active_loadout_key TEXT NOT NULL,
  reputation_level INTEGER NOT NULL,
  reputation_xp INTEGER NOT NULL,
  battles_complete_count INTEGER NOT NULL DEFAULT 0,
  chests_earned INTEGER NOT NULL DEFAULT 0,
  last_battle_completed_at BIGINT,
  created_at BIGINT NOT NULL,
  last_login_at BIGINT NOT NULL
);

CREATE TABLE sessions (
  session_ticket_hash TEXT PRIMARY KEY,
  entity_token_hash TEXT NOT NULL UNIQUE,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  created_at BIGINT NOT NULL,
  last_used_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL
);
CREATE INDEX sessions_by_player ON sessions (player_id);

CREATE TABLE currency_balances (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  currency_code TEXT NOT NULL,
  balance INTEGER NOT NULL CHECK (balance >= 0),
  PRIMARY KEY (player_id, currency_code)
);

CREATE TABLE item_instances (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  item_id TEXT NOT NULL,
  item_class TEXT NOT NULL,
  level INTEGER NOT NULL CHECK (level >= 1),
  tokens INTEGER NOT NULL CHECK (tokens >= 0),
  acquired_at BIGINT,
  PRIMARY KEY (player_id, item_id)
);

CREATE TABLE loadouts (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  loadout_key TEXT NOT NULL,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  hull_id TEXT NOT NULL,
  weapon_id TEXT NOT NULL,
  captain_id TEXT NOT NULL,
  PRIMARY KEY (player_id, loadout_key)
);

CREATE TABLE reputation_claims (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  level INTEGER NOT NULL,
  claimed_at BIGINT,
  PRIMARY KEY (player_id, level)
);

-- A slot's index is its rank by slot_id within the player, so a claim compacts without renumbering.
CREATE TABLE star_slots (
  slot_id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  chest_id TEXT NOT NULL,
  stars INTEGER NOT NULL,
  unlock_started_at BIGINT,
  unlock_ends_at BIGINT,
  created_at BIGINT
);
CREATE INDEX star_slots_by_player ON star_slots (player_id, slot_id);

CREATE TABLE land_progress (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  land_id TEXT NOT NULL,
  next_index INTEGER NOT NULL,
  PRIMARY KEY (player_id, land_id)
);

CREATE TABLE unlock_tags (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  tag_id TEXT NOT NULL,
  PRIMARY KEY (player_id, tag_id)
);

CREATE TABLE battle_results (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  battle_id TEXT NOT NULL,
  score_sent BIGINT NOT NULL,
  score_used BIGINT NOT NULL,
  position INTEGER NOT NULL,
  number_of_players INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  flags TEXT NOT NULL,
  completed_at BIGINT NOT NULL
);

CREATE TABLE grant_log (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  source TEXT NOT NULL,
  request_json TEXT NOT NULL,
  actual_rewards_json TEXT NOT NULL,
  created_at BIGINT NOT NULL
);

CREATE TABLE idempotency (
  player_id TEXT NOT NULL,
  request_id TEXT NOT NULL,
  function_name TEXT NOT NULL,
  response_json TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, request_id)
);

CREATE TABLE player_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  function_name TEXT NOT NULL,
  outcome TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
