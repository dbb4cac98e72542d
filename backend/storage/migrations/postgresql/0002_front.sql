-- One row the health check rewrites to prove the database still takes writes.
CREATE TABLE health_probe (
  id INTEGER PRIMARY KEY,
  checked_at BIGINT NOT NULL
);

-- What a request id was first used with, so a reuse with other parameters is refused. Empty for older rows.
ALTER TABLE idempotency ADD COLUMN parameters_hash TEXT NOT NULL DEFAULT '';
CREATE INDEX idempotency_by_age ON idempotency (created_at);
CREATE INDEX sessions_by_expiry ON sessions (expires_at);
