#pragma once
// Referenced processes (table PROCESSOREFERENCIADO): the judicial actions
// (kind "1010") and administrative processes (kind "1020") on which a tax
// treatment rests, which invoices, closings, operation types and branches
// point to by id. The row, its list, its DAO and the nature tables of the
// two kinds.
#include "core/bd/UGenericDAO.h"
#include "finance/comum/UCamposRegistro.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConexaoBanco;

inline const QString kProcessoAcaoJudicial = QStringLiteral("1010");
inline const QString kProcessoAdministrativo = QStringLiteral("1020");

class TProcessoreferenciado {
  ORV_CAMPO_TEXTO(Num_reg)
  ORV_CAMPO_INTEIRO(Id)
  ORV_CAMPO_TEXTO(Num_proc)
  ORV_CAMPO_TEXTO(Sec_jud)
  ORV_CAMPO_TEXTO(Vara)
  ORV_CAMPO_TEXTO(Ind_nat_acao)
  ORV_CAMPO_TEXTO(Desc_dec_jud)
  ORV_CAMPO_DATA(Data)
};

// An ordered list of processes; it owns them.
class TColProcessoreferenciado {
public:
  int Add(std::unique_ptr<TProcessoreferenciado> item)
  {
    m_itens.push_back(std::move(item));
    return int(m_itens.size()) - 1;
  }
  TProcessoreferenciado* GetItem(int i) const { return m_itens[size_t(i)].get(); }
  int Count() const { return int(m_itens.size()); }

private:
  std::vector<std::unique_ptr<TProcessoreferenciado>> m_itens;
};

// The texts of a kind's nature list, in list order ("01 - ...").
const QStringList& FNaturezasProcesso(const QString& tipo);
// The text the consultation shows for a stored nature code; empty for a code
// outside the kind's table.
QString FDescricaoNatureza(const QString& tipo, const QString& codigo);
// The list position of a stored nature code; 0 for an empty or unknown code.
int FIndiceNatureza(const QString& tipo, const QString& codigo);

class TProcessoreferenciadoDAO {
public:
  explicit TProcessoreferenciadoDAO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The rows matching the condition, added as a line of its own; WHERE is
  // put in front of a condition that does not hold it, and an empty one
  // lists every row. Its values travel as parameters. None when no row
  // matches or the table does not exist.
  std::unique_ptr<TColProcessoreferenciado> Listar(const QString& condicao, const TValoresParametros& valores = {});
  // Writes all eight columns; an ID of 0 takes the next one of the generator.
  // Failures of the writes become "Ocorreu um erro ao tentar inserir
  // (atualizar, apagar) os dados da TProcessoreferenciadoDAO.\rMotivo: " + message.
  bool Inserir(const TProcessoreferenciado& processo);
  // Writes the number, section, court, nature, description and date of the
  // row of the process's kind and id.
  bool Alterar(const TProcessoreferenciado& processo);
  bool Excluir(const QString& tipo, int id);
  // The first process of the kind whose number, ignoring case and
  // surrounding blanks, is the given one; none when there is none.
  std::unique_ptr<TProcessoreferenciado> BuscarDuplicado(const QString& tipo, const QString& numero);
  // Whether an invoice or a closing (marked as excluding the ICMS from the
  // PIS/COFINS base), an operation type or a branch points to the process.
  // A table or column the database lacks counts nothing.
  bool EmUso(int id);

private:
  TConexaoBanco* FConexao;
};
