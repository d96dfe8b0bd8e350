#pragma once
// The database work of the salesperson register (VENDEND) and of its network
// commission levels (COMISSAONIVEL). Every operation that writes is one
// transaction on the connection given: the row, its levels, its prepostos and
// their integration rows (MVINTEG, while the integration is on) commit
// together or not at all. Every value travels as a bound parameter.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexaoBanco;

namespace vendedor {

// The parameters that steer the register, read afresh at each call.
struct TParametrosVendedor {
  bool redeMarketing = false;     // PARAPDV.NETWORKMARKETING = "S"
  bool usaPrecoVendedor = false;  // PARAPDV.USAPRECODOVENDEDOR = "S"
  bool temParamDav = false;       // the branch has a PARAMDAV row
  QString usaVendedor2;           // PARAMDAV.USAVENDEDOR2 of the branch ("S" prepostos on, "N" off)
  int controlaVendedorVenda = 0;  // PARAMDAV.CONTROLAVENDEDORVENDA of the branch (1: password required)
  bool farmaciaPopular = false;   // PARACAD.CONTROLAFARMACIAPOPULAR = "S"
  bool bloqueiaIe = false;        // PARACAD.BLOQIEINVCLI = "S"
  bool buscaCepWeb = false;       // PARACAD.BUSCACEPBRASILAPI non-zero
  bool soAvisaDocumento = false;  // PARAFAT.BLOQUEIACPFCGC = 1: a duplicate CPF/CNPJ only warns
};
TParametrosVendedor FLeParametros(TConexaoBanco* conexao, const QString& codEmpresa);

// A level of the network commission: amount or percentage.
struct TNivelComissao {
  double valor = 0;
  double percentual = 0;
};

struct TPrepostoLinks {
  bool disponivel = true;
  QString nomeResponsavel;
};

class TVendedorBO {
public:
  explicit TVendedorBO(TConexaoBanco* conexao);

  // The next free code, read now (raises when 9999 is taken).
  QString FProximoCodigo();

  // Saves a new salesperson: its code is taken inside the transaction and,
  // when another workstation took the same code meanwhile, taken again in a
  // new transaction. Returns the code saved. `valores` holds the columns
  // (CODVENDEDOR is set here).
  QString FIncluir(QVariantMap valores);
  // Saves the alteration of a salesperson, in one transaction: the row; its
  // levels deleted unless it carries them (`mantemNiveis`); with `desativado`
  // its prepostos deactivated; the integration rows of the row and of each
  // deactivated preposto. Raises when the row is gone.
  void PAlterar(const QString& codigo, const QVariantMap& valores, bool mantemNiveis);

  // Why the salesperson cannot be deleted: the linked technicians (when the
  // table exists) or customers, the first ten in code order; empty when free.
  QString FMotivoVinculos(const QString& codigo);
  // The kinds of document of the salesperson, in the order "pedido",
  // "orçamento", "Nota fiscal"; each probe stops at its first row.
  QStringList FMovimentos(const QString& codigo);
  // Deletes the salesperson and its levels with the integration row "E".
  // The links and the documents are checked again inside the transaction;
  // raises their message when one appeared meanwhile.
  void PExcluir(const QString& codigo);
  // Deactivates the salesperson (ATIVO "N") with its integration row "A".
  void PDesativar(const QString& codigo);

  // The supervisor chain from `supervisor`: false when it leads back to
  // `proprio`. A chain that loops elsewhere stops at the first code seen twice.
  bool FCadeiaAceita(const QString& supervisor, const QString& proprio);
  // Whether the responsible salesperson has a free link for the preposto
  // `proprio` (the preposto itself is not counted).
  TPrepostoLinks FLinksDisponiveis(const QString& responsavel, const QString& proprio);
  bool FPossuiPrepostos(const QString& codigo);

  // The levels of a salesperson by level, and how many rows it has.
  QList<QPair<int, TNivelComissao>> FNiveis(const QString& codigo);
  int FQuantidadeNiveis(const QString& codigo);
  // Replaces the levels 1..N of the salesperson in one transaction.
  void PGravaNiveis(const QString& codigo, const QList<TNivelComissao>& niveis);
  void PExcluiNiveis(const QString& codigo);

  // The kind letter stored for a code (empty when there is no row).
  QString FTipoGravado(const QString& codigo);

private:
  void PGravaIntegracao(const QString& codigo, const QString& acao);
  TConexaoBanco* m_conexao;
};

} // namespace vendedor
