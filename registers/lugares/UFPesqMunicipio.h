#pragma once
// "Pesquisa de Municípios": finds a municipality of the official list
// (MUNICIPIOS) by the beginning of its code, name or state and returns its
// IBGE code. The caller creates the dialog for one search and frees it.
#include "core/controles/UFrmBasico.h"
#include <memory>

class QLineEdit;
class QPushButton;
class TConsulta;
class TDadosMemoria;
class TGradeDados;

class TFPesqMunicipio : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqMunicipio(QWidget* pai = nullptr);
  ~TFPesqMunicipio() override;

  // Puts the trimmed name and state into the filters, searches and shows the
  // dialog; on Ok the code of the chosen row goes into `resultado`, which is
  // left untouched otherwise.
  void Pesquisar(const QString& cidade, const QString& estado, QString& resultado);

  TGradeDados* grade() const { return m_grade; }

public slots:
  void btPesquisarClick();
  void OkClick();
  void SairClick();

protected:
  // Esc with the three filters blank closes without Ok; otherwise it empties
  // them and goes back to the code filter.
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TConsulta> m_consulta;
  TDadosMemoria* m_dados = nullptr;
  QLineEdit* m_codigo = nullptr;
  QLineEdit* m_cidade = nullptr;
  QLineEdit* m_estado = nullptr;
  TGradeDados* m_grade = nullptr;
  QPushButton* m_ok = nullptr;
};
