-- The game's analytics: events as the client sent them (properties in their order, as JSON text), kept per
-- player, a running count per event name, and the players' latest user properties. A resent batch is
-- stored once: the client's event id is unique per player.
CREATE TABLE analytics_events (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  player_id TEXT NOT NULL,
  event_id TEXT NOT NULL,
  analytics_user_id TEXT NOT NULL,
  name TEXT NOT NULL,
  properties TEXT NOT NULL,
  client_time BIGINT NOT NULL,
  received_at BIGINT NOT NULL,
  UNIQUE (player_id, event_id)
);
CREATE INDEX analytics_events_by_player ON analytics_events (player_id, id);

CREATE TABLE analytics_event_counts (
  name TEXT PRIMARY KEY,
  count BIGINT NOT NULL
);

CREATE TABLE analytics_user_properties (
  player_id TEXT NOT NULL,
  name TEXT NOT NULL,
  value BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, name)
);
