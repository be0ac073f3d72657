-- Rows every new database holds: the twelve keys, the key variations and a few themes.
INSERT INTO TOM (ID, NOTA, MAIS, ORDEM) VALUES
  (1, 'C', 'C', 1), (2, 'C#', 'Db', 2), (3, 'D', 'D', 3), (4, 'D#', 'Eb', 4),
  (5, 'E', 'E', 5), (6, 'F', 'F', 6), (7, 'F#', 'Gb', 7), (8, 'G', 'G', 8),
  (9, 'G#', 'Ab', 9), (10, 'A', 'A', 10), (11, 'A#', 'Bb', 11), (12, 'B', 'B', 12);

INSERT INTO VARIACAO (ID, NOMENCLATURA) VALUES
  (1, ''), (2, 'm'), (3, '7'), (4, 'm7'), (5, 'maj7'), (6, '6'), (7, 'm6'), (8, '9'),
  (9, 'm9'), (10, 'sus2'), (11, 'sus4'), (12, 'dim'), (13, 'aug'), (14, '7M');

INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES
  ('Adoração', 1, ''), ('Louvor', 1, ''), ('Natal', 2, ''), ('Comunhão', 2, ''),
  ('Sem Tema', 3, '');
