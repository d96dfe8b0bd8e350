#pragma once
// The address of a postal code, as the registers fill it: from the
// postal-code web service when the installation uses it, else from the local
// table CEP. Shared by the supplier and salesperson registers.
#include <QList>
#include <QString>

class TConexaoBanco;

struct TEnderecoCep {
  QString endereco;
  QString bairro;
  QString estado;
  QString cep;        // digits
  QString codCidade;  // the city of the answer's name and state; empty when unknown
  bool respondeu = false;  // the web service gave an answer (its code may be blank)
};

// The web answer; false when there is none (a blank code, no answer, any
// error). Never raises.
bool FEnderecoCepWeb(const QString& cep, TEnderecoCep& endereco);
// The rows of the local table for the code, in table order, each with its
// address (TIPOLOC + ". " + RUA, or RUA), BAIRRO1, UF and the city code of its
// name and state. Empty for a blank code or a code not found.
QList<TEnderecoCep> FEnderecosCepTabela(const QString& cep, TConexaoBanco* conexao);
// The code of a city by its name and state (empty when there is none).
QString FCodigoCidadeNome(const QString& cidade, const QString& uf, TConexaoBanco* conexao);
