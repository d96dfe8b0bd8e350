#pragma once
// What a branch needs outside its FILIAIS row, written by the branch register
// inside the transaction of the save on the register's own connection: the
// numbering generators, the per-branch PARADIVEMP keys, the head office's
// region, the product complements, the benefit-code settings of its state,
// the PARAMECF row, the pre-sale report models and the pre-sale switch with
// the reset of the pre-sale settings. Nothing here commits: the caller's
// transaction writes it all with the branch row, or none of it.
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace provisionamentofilial {

// The five generators of a branch, in the order they are created and dropped.
QStringList FGeradoresFilial(const QString& codEmpresa);
// The generator of the branch's pre-sale numbers.
QString FGeradorPreVenda(const QString& codEmpresa);

// One seeded PARADIVEMP key.
struct TChaveFilial {
  QString chave;
  QString valor;
  QString tipo;
  int painel = 0;
  QString legenda;
};
// The keys a new branch receives, in the order they are written, with the
// values that depend on the branch's state.
QList<TChaveFilial> FChavesFilial(const QString& estado);

// One pre-sale report model.
struct TModeloRelatorioDav {
  int codigo = 0;
  QString descricao;
  int personalizado = 0;
};
const QList<TModeloRelatorioDav>& FModelosRelatorioDav();
// The tax situation codes seeded per state.
const QStringList& FCodigosTributariosBeneficio();

} // namespace provisionamentofilial

class TProvisionamentoFilial {
public:
  explicit TProvisionamentoFilial(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // Inclusion, after the branch row: generators, keys, region, complements,
  // benefit codes, PARAMECF, pre-sale switch and report models.
  void PAposIncluir(const QString& codEmpresa, const QString& estado, bool utilizaDav);
  // Alteration, after the branch row: region, pre-sale generator, pre-sale
  // switch (with the reset when it is being switched on) and benefit codes.
  void PAposAlterar(const QString& codEmpresa, const QString& estado, bool utilizaDav, bool utilizaDavNaEntrada);
  // Deletion, before the branch row: PARAMECF row and the five generators.
  void PAntesExcluir(const QString& codEmpresa);

  void PCriaGeradores(const QString& codEmpresa);
  void PExcluiGeradores(const QString& codEmpresa);
  void PCriaGerador(const QString& nome);
  // Seeds the missing keys. "Erro ao gravar dados na ParaDivEmp: " + the cause.
  void PGravaParametrosFilial(const QString& codEmpresa, const QString& estado);
  // Branch "00" only: PARAFAT.REGIAO00 follows its state.
  void PGravaRegiaoMatriz(const QString& codEmpresa, const QString& estado);
  // One complement row with grade "0000" per product the branch lacks.
  void PCriaComplementoProdutos(const QString& codEmpresa);
  // The ten benefit-code rows of a state that has none.
  void PGravaCodigosBeneficio(const QString& estado);
  // A failure is only reported (FAvisos), the save goes on.
  void PCriaParamEcf(const QString& codEmpresa);
  void PExcluiParamEcf(const QString& codEmpresa);
  // "Erro ao inserir Dav_Relatorios, motivo:" + the cause.
  void PGravaModeloRelatorioDav(int codigo, const QString& descricao, int personalizado, const QString& codEmpresa);
  // Writes UTILIZADAV; resets the pre-sale settings when it is being switched on.
  void PGravaUtilizaDav(const QString& codEmpresa, bool utilizaDav, bool utilizaDavNaEntrada);
  // The nine reset statements. "Não foi possível setar configurações base da
  // Pré-venda.\rIteração: N\rMotivo: ..." with N the statements that succeeded.
  void PLimpaConfiguracoesDav(const QString& codEmpresa);
  // PARATLM.BAIXAESTGRVPDV becomes "N" (shared by all branches).
  void PDesligaBaixaEstoquePdv();

  // The reported failures that did not stop the save.
  const QStringList& FAvisos() const { return m_avisos; }
  // UTILIZADAV of a branch (a missing key reads as off).
  bool FUtilizaDav(const QString& codEmpresa);

private:
  bool FExisteGerador(const QString& nome);
  bool FExisteParamEcf(const QString& codEmpresa);

  TConexaoBanco* m_conexao;
  QStringList m_avisos;
};
