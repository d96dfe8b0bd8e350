#pragma once
// The CT-e side of the entry header: the checks before a CT-e file is handed
// to the import window (recipient, supplier, already imported, several
// suppliers, proposed number), the state and city checks of the model-57
// fields, and the link to the import window and to the dialog of linked NF-e
// keys, which are registered apart: until they are, the buttons "Importar
// CT-e" and "NF-e" stay disabled.
#include "fiscal/cte/UClassImportaCTe.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TConexaoBanco;

namespace entmat {

// The recipient's document: the CNPJ, else the CPF (both trimmed).
QString FDocumentoDestinatario(const TClassImportaCTe& leitor);
// "CNPJ 00.000.000/0000-00" or "CPF 000.000.000-00" (the document as given
// when it has another length); empty for an empty document.
QString FDocumentoFormatado(const QString& documento);

// Whether the recipient is the logged branch.
enum class TDestinatarioFilial { Sim, Perguntar, Nao };
TDestinatarioFilial FDestinatarioEhFilial(TConexaoBanco* cn, const QString& filial, const QString& documento);

// The first supplier whose CgcCpf is the CNPJ given without ".", "-" and "/";
// empty without one.
QString FCodFornecPorCnpj(TConexaoBanco* cn, const QString& cnpj);
bool FCTeJaImportado(TConexaoBanco* cn, const QString& filial, const QString& fornecedor, const QString& chave,
                     const QString& modelo, const QString& serie, const QString& numero);

struct TFornecedorCTe {
  QString codigo;
  QString nome;
};
// Active suppliers with exactly this CNPJ, in code order.
std::vector<TFornecedorCTe> FFornecedoresAtivos(TConexaoBanco* cn, const QString& cnpj);

// The entry number proposed for a CT-e number: the number itself when the
// supplier has no entry of it in the branch, else the first of the number
// followed by "A" to "Z" not yet stored; empty when all are.
QString PProximoNumeroNota(TConexaoBanco* cn, const QString& numeroCTe, const QString& fornecedor,
                           const QString& filial);

// What the import window receives, and the window itself (registered by the
// CT-e import; tests register a stand-in). It returns the entry number it
// filled the header with, empty when nothing was imported.
struct TDadosImportaCTe {
  QString numeroProposto;
  QString arquivo; // full path
  TClassImportaCTe* leitor = nullptr;
  QString descricaoOperacao;
  QString codOper;
  TConexaoBanco* conexao = nullptr;
};
using TJanelaImportaCTe = std::function<QString(const TDadosImportaCTe& dados)>;
void PRegistraJanelaImportaCTe(TJanelaImportaCTe janela);
bool FJanelaImportaCTeRegistrada();
const TJanelaImportaCTe& FJanelaImportaCTe();

// The linked NF-e keys dialog: the keys, one per line, and the option;
// returns the keys as left.
using TDialogoChavesNFe = std::function<QStringList(const QStringList& chaves, const QString& opcao)>;
void PRegistraDialogoChavesNFe(TDialogoChavesNFe dialogo);
bool FDialogoChavesNFeRegistrado();
const TDialogoChavesNFe& FDialogoChavesNFe();

// The launch of an import (the file chosen): every check before the import
// window, with its questions and warnings through TMessageUtil. Returns the
// entry number the import filled, empty when it was refused or imported
// nothing; `limpaNumero` tells the window to clear NumeroNf.
struct TLancamentoCTe {
  QString filial;
  QString arquivo;
  QString pasta;
  QString descricaoOperacao;
  QString codOper;
};
struct TResultadoLancamentoCTe {
  QString numeroNf;
  bool limpaNumero = false;
  bool focaNumero = false;
  std::unique_ptr<TClassImportaCTe> leitor;
};
TResultadoLancamentoCTe PImportaCTe(TConexaoBanco* cn, const TLancamentoCTe& l);

} // namespace entmat
