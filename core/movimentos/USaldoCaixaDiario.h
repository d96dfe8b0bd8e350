#pragma once
// The daily cash balances (SALDOST) are kept by the database's MOVIMEN
// triggers once an update has made them: a routine that writes a cash
// movement then leaves SALDOST alone, or the movement would move it twice.
class TConexaoBanco;

// Whether the database keeps SALDOST itself (MOVIMEN_AI0 present and active).
bool FSaldoCaixaPeloBanco(TConexaoBanco* conexao);
