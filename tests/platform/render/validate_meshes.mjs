// Runs the Khronos glTF validator over every .glb file under the given folders and fails when any
// file has an error (warnings and hints are printed, but pass). A mesh names no other file, so an
// external resource counts as an error too.
//
//   node validate_meshes.mjs <folder holding node_modules/gltf-validator> <folder or file>...
import { readFile, readdir, stat } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';

const [validatorHome, ...roots] = process.argv.slice(2);
if (!validatorHome || roots.length === 0) {
    console.error('usage: validate_meshes.mjs <validator folder> <folder or file>...');
    process.exit(2);
}
const validator = createRequire(path.join(path.resolve(validatorHome), 'package.json'))(
    'gltf-validator');

async function glbFiles(where) {
    let info;
    try {
        info = await stat(where);
    } catch {
        return [];  // a folder the build has not made (no generated meshes yet)
    }
    if (info.isFile())
        return where.endsWith('.glb') ? [where] : [];
    const found = [];
    for (const entry of await readdir(where))
        found.push(...await glbFiles(path.join(where, entry)));
    return found;
}

const files = [];
for (const root of roots)
    files.push(...await glbFiles(root));
files.sort();

let passed = 0;
let failed = 0;
for (const file of files) {
    const report = await validator.validateBytes(new Uint8Array(await readFile(file)), {
        uri: path.basename(file),
        externalResourceFunction: (uri) =>
            Promise.reject(new Error(`names another file (${uri}); a mesh must be one .glb`)),
    });
    const issues = report.issues;
    for (const m of issues.messages) {
        const kind = ['error', 'warning', 'info', 'hint'][m.severity] ?? 'issue';
        console.log(`${file}: ${kind} ${m.code}${m.pointer ? ' at ' + m.pointer : ''}: ${m.message}`);
    }
    if (issues.numErrors > 0) {
        failed += 1;
        console.log(`FAIL ${file}: ${issues.numErrors} errors`);
    } else {
        passed += 1;
        console.log(`ok   ${file}`);
    }
}
if (files.length === 0)
    console.log(`no .glb files under ${roots.join(', ')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
