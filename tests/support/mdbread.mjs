// Reads an Access (Jet) file with the npm package mdb-reader and prints what it holds as JSON:
// the table names, the database password and every table's rows, binary values in base64.
// Usage: node mdbread.mjs FILE
import { readFileSync } from 'node:fs';
import MDBReader from 'mdb-reader';

const reader = new MDBReader(readFileSync(process.argv[2]));
const tables = {};
for (const name of reader.getTableNames()) {
  tables[name] = reader.getTable(name).getData().map((row) =>
    Object.fromEntries(Object.entries(row).map(([column, value]) =>
      [column, Buffer.isBuffer(value) ? value.toString('base64') : value])));
}
process.stdout.write(JSON.stringify({ password: reader.getPassword(), tables }));
