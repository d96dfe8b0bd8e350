#pragma once
// The customer credit file (FICHACADASTRAL): what a shop fills in before
// selling on credit to a person. A file is kept as a map of its columns (a
// null value is a NULL column); this unit knows the stored codes of its lists,
// reads files and the customer data a new file takes, and writes them.
//
// Writing: an inclusion runs in ONE transaction with the customer it needs
// (the customer of the CPF/CNPJ, or a new one numbered through NCLIENTE as
// the customer register numbers them) and the file number, MAX(CODFICHA)+1
// read inside that transaction; the database refuses a number twice
// (UNQ_FICHACADASTRAL), and a number another workstation is saving meanwhile
// makes the next one be taken. An alteration writes the file and brings its
// customer up to date in one transaction. Failures reach the caller as EErro;
// nothing is shown here. Every value is a bound parameter.
#include "parties/clientes/regras/UGravacaoCliente.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexaoBanco;

using TFichaCadastral = QVariantMap;

namespace fichacadastral {

// The lists of the window and what each item stores.
// Customer's document type: the item's number "1".."6", typed as its letter.
const QStringList& FTiposDocumentoCliente();
// Customer's marital state: the item's letter (its second character).
const QStringList& FEstadosCivisCliente();
// Joint debtor's document type ("1".."6") and marital state (S, C, V, D, O).
const QStringList& FTiposDocumentoDevedor();
const QStringList& FEstadosCivisDevedor();
extern const QString kLetrasEstadoCivil;  // "SCVDO", in the order of both marital lists
// The letter of a list item "(H) ..." (its second character).
QString FLetraItem(const QString& item);
// The item whose letter it is; -1 for none.
int FIndiceLetra(const QStringList& itens, const QString& letra);
// The warnings of a letter out of the list, nine lines each.
QString FAvisoTipoDocumento();
QString FAvisoEstadoCivil();

// "ddmmyyyy" of a date text ("1/2/2000" → "01022000"): day and month padded
// to two digits, then the last four characters.
QString FretornaData(const QString& data);

// The mobile phone of a customer as the file shows it: the prefix's last
// two digits (prefixes of 2, 3 or 4 characters) followed by the number;
// empty for a blank prefix or one of another length.
QString FCelularDoCliente(const QString& prefixo, const QString& celular);

// Columns of the file by kind (the others are texts).
bool FColunaData(const QString& coluna);
bool FColunaInteira(const QString& coluna);
bool FColunaValor(const QString& coluna);
// Every column the window writes (all but the key, the bank check digits and CLIBLOQUEADO).
const QStringList& FColunasGravadas();

} // namespace fichacadastral

// Reads of files and of the customer data a file takes.
class TFichaCadastralDao {
public:
  explicit TFichaCadastralDao(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The files of a CPF/CNPJ (when given) or else of a customer code.
  QList<TFichaCadastral> FPorCpfCnpjOuCodigo(const QString& cpfCnpj, const QString& codCliente);
  QList<TFichaCadastral> FPorCodigo(const QString& codCliente);
  // Files whose name begins with the text (all of them for an empty text).
  QList<TFichaCadastral> FPesquisa(const QString& inicioNome);
  // A file of another customer with this CPF/CNPJ.
  bool FCpfCnpjEmOutraFicha(const QString& cpfCnpj, const QString& codCliente);
  // Another file of the same customer with this joint debtor's CPF (the
  // file being saved, when it has a number, is not compared with itself).
  bool FCpfDevedorEmOutraFicha(const QString& cpfDevedor, const QString& codCliente, int codFicha);
  // A customer with this code and/or CPF/CNPJ (false when both are blank).
  bool FExisteCliente(const QString& codCliente, const QString& cpfCnpj);
  // The customer of a CPF/CNPJ as the import takes it (columns of CLIENTE
  // plus the issue dates of its file); empty without one.
  QVariantMap FClienteImportacao(const QString& cpfCnpj);
  // Cities (code, name) of a state, by name; the states registered.
  QList<QPair<QString, QString>> FCidades(const QString& estado);
  QStringList FEstados();

private:
  QList<TFichaCadastral> linhas(const QString& condicao, const QList<QPair<QString, QString>>& valores);
  TConexaoBanco* FConexao;
};

// The writes of the credit-file window.
class TGravacaoFichaCadastral {
public:
  // `parametros`: PARACAD.CodClienteEmp decides the customer prefix ("S" the
  // logged branch `codEmpresa`, anything else "00").
  TGravacaoFichaCadastral(TConexaoBanco* conexao, TParametrosGravacaoCliente parametros, QString codEmpresa);

  struct TInclusao {
    QString codCliente;
    int codFicha = 0;
    bool clienteNovo = false;
  };
  // Finds or creates the customer, numbers the file and inserts it: all or
  // nothing. CODCLIENTE and CODFICHA are written into `ficha` only when it
  // was committed.
  TInclusao Incluir(TFichaCadastral& ficha);
  // Rewrites the file and, in the same transaction, its customer's data from
  // it (everything when the customer's CPF/CNPJ is `cpfCnpjAnterior`, else
  // only the person kind). False when the customer does not exist (the file
  // is written all the same).
  bool Alterar(const TFichaCadastral& ficha, const QString& cpfCnpjAnterior);
  void Excluir(const QString& codCliente, int codFicha);

private:
  QString clienteDaFicha(const TFichaCadastral& ficha, bool* novo);
  int insereFicha(const TFichaCadastral& ficha, const QString& codCliente);
  void gravaCliente(const TFichaCadastral& ficha, const QString& codCliente, bool inclusao, bool dadosCompletos);
  TConexaoBanco* FConexao;
  TParametrosGravacaoCliente FParametros;
  QString FCodEmpresa;
};
